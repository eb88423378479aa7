// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A day as the program writes it: the German short date "dd.MM.yyyy", ten characters, whatever
// the system's locale says.
#pragma once

#include <QDate>
#include <QString>

namespace core {

namespace ShortDate {

QString text(const QDate &date);

} // namespace ShortDate

} // namespace core
