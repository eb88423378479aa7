// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpreadsheetText.h"

namespace datatool {

namespace {

const QChar apostrophe = QLatin1Char('\'');

bool startsFormula(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@') ||
           c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// Whether text, after leading apostrophes, begins with a character that starts a formula.
bool formulaAfterApostrophes(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == apostrophe)
        ++at;
    return at < text.size() && startsFormula(text.at(at));
}

} // namespace

QString SpreadsheetText::guarded(const QString &text)
{
    return formulaAfterApostrophes(text) ? apostrophe + text : text;
}

QString SpreadsheetText::unguarded(const QString &field)
{
    return field.startsWith(apostrophe) && formulaAfterApostrophes(field) ? field.mid(1) : field;
}

} // namespace datatool
