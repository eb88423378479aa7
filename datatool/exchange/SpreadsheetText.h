// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of an export that a spreadsheet would run. LibreOffice Calc and Excel take a cell that
// begins with "=", "+", "-" or "@" for a formula (a leading tab or CR is the start of a known
// way round the check for them), so a date text "=1+1" or "-5" written by another program into a
// log would be computed, or worse, when the file is opened. Such a text is written with a
// leading apostrophe, the spreadsheets' own mark for "this cell is text", and the import takes
// the apostrophe off again. A text that already begins with apostrophes before such a character
// gets one more, so that every text comes back exactly as it was stored.
#pragma once

#include <QString>

namespace datatool {

namespace SpreadsheetText {
// The text as the export writes it.
QString guarded(const QString &text);
// A field of a file as the import reads it: one guarding apostrophe taken off.
QString unguarded(const QString &field);
} // namespace SpreadsheetText

} // namespace datatool
