// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"

#include "ShownNumber.h"

namespace core {

QString MessageText::entries(qint64 count)
{
    // Only exactly 1 takes the singular; 0 and negative counts take the plural.
    return count == 1 ? QStringLiteral("1 Eintrag")
                      : QStringLiteral("%1 Einträge").arg(ShownNumber::count(count));
}

QStringList MessageText::lines(const QString &message)
{
    // Empty parts are kept: a message ending in CR LF gives an empty last line.
    return message.split(QStringLiteral("\r\n"));
}

} // namespace core
