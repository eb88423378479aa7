// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownNumber.h"

#include "NumberText.h"

namespace core {

QString ShownNumber::grouped(const QString &numberText)
{
    // Exponent forms are returned ungrouped.
    if (numberText.contains(QLatin1Char('E')))
        return numberText;
    const qsizetype comma = numberText.indexOf(QLatin1Char(','));
    const qsizetype end = comma < 0 ? numberText.size() : comma;
    const qsizetype begin = numberText.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString text = numberText;
    // Dots go in from the right so that earlier insert positions stay valid, and never before a
    // sign. "-89482,5" has end 6 and begin 1: a dot at 3 gives "-89.482,5", then 0 is not above 1,
    // so the loop stops.
    for (qsizetype at = end - 3; at > begin; at -= 3)
        text.insert(at, QLatin1Char('.'));
    return text;
}

QString ShownNumber::total(double value)
{
    // The text is cut before grouping: 75479.25 gives "75479,25", then "75.479,25".
    return grouped(NumberText::cut(NumberText::text(value)));
}

QString ShownNumber::value(double value)
{
    return grouped(NumberText::text(value));
}

QString ShownNumber::count(qint64 count)
{
    // QString::number writes plain digits: 12345 gives "12.345".
    return grouped(QString::number(count));
}

} // namespace core
