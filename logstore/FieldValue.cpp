// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldValue.h"

#include "LogNames.h"

#include "Failure.h"
#include "NumberText.h"

namespace logstore {

QVariant FieldValue::toStored(const QString &field, const QString &text)
{
    // Unknown names are refused before the text is looked at, even an empty one.
    if (!core::LogNames::fields().contains(field))
        throw core::Failure(
            QStringLiteral("Das Feld \"%1\" gibt es in den Fahrzeugtabellen nicht.").arg(field));
    // An empty text becomes a null value for every field, the date included.
    if (text.isEmpty())
        return QVariant();
    // The date is kept as the text given, unchecked.
    if (field == core::LogNames::date())
        return text;
    // Every other field must read as a number, and it is stored as a double.
    const std::optional<double> number = core::NumberText::read(text);
    if (!number)
        throw core::Failure(
            QStringLiteral("Der Wert \"%1\" passt nicht in das Feld \"%2\": dort ist nur eine Zahl erlaubt.")
                .arg(text, field));
    return *number;
}

bool FieldValue::isNumber(const QVariant &value)
{
    // A null value is never a number, even when its type is a number type.
    if (value.isNull())
        return false;
    // Only the listed integer and floating types count. A text holding digits is not a number
    // here, so toText returns it as it stands.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString FieldValue::toText(const QVariant &value, Notation notation)
{
    if (value.isNull())
        return QString();
    if (!isNumber(value))
        return value.toString();
    // The two exact notations differ only in the decimal separator. Shown, and any value not
    // listed, ends at the display text below.
    switch (notation) {
    case Notation::ExactComma:
        return core::NumberText::exact(value.toDouble(), ',');
    case Notation::ExactPoint:
        return core::NumberText::exact(value.toDouble(), '.');
    case Notation::Shown:
        break;
    }
    return core::NumberText::text(value.toDouble());
}

} // namespace logstore
