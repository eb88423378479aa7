// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportCheck.h"

#include "CsvNumber.h"
#include "ImportDate.h"
#include "LogRows.h"
#include "Plausibility.h"
#include "SpreadsheetText.h"

#include "Failure.h"
#include "LogNames.h"
#include "NumberText.h"
#include "ShownNumber.h"

#include <algorithm>

namespace datatool {

namespace {

QString fieldName(int field)
{
    return core::LogNames::fields().at(field);
}

ImportCheck::Refusal refused(qint64 line, int field, const QString &text, const QString &reason)
{
    return ImportCheck::Refusal(line, field,
                                QStringLiteral("Zeile %1, Feld \"%2\": \"%3\" wird nicht angenommen: %4")
                                    .arg(line)
                                    .arg(fieldName(field), text, reason));
}

QString where(const NumberEvidence::Place &place)
{
    return QStringLiteral("Zeile %1, Feld \"%2\": \"%3\"")
        .arg(place.line)
        .arg(fieldName(place.field), place.text);
}

} // namespace

ImportCheck::ImportCheck(char separator, const QDate &today, bool takeImplausible,
                         std::function<NumberEvidence()> evidence)
    : m_separator(separator), m_today(today), m_takeImplausible(takeImplausible),
      m_findEvidence(std::move(evidence))
{
}

ImportCheck::Entry ImportCheck::check(qint64 line, const QStringList &fileFields)
{
    // A text the export guarded against spreadsheets comes back as it was stored.
    QStringList fields = fileFields;
    const auto apostrophe = [](const QString &field) { return field.startsWith(QLatin1Char('\'')); };
    if (std::any_of(fields.cbegin(), fields.cend(), apostrophe)) {
        for (QString &field : fields)
            field = SpreadsheetText::unguarded(field);
    }
    Entry entry;
    const ImportDate::Reading date = ImportDate::read(fields.at(LogRows::Date), m_today);
    if (!date.day.isValid())
        throw refused(line, LogRows::Date, fields.at(LogRows::Date), date.refusal);
    entry.day = date.day;
    entry.date = date.text();
    entry.twoDigitYear = date.twoDigitYear;

    entry.kilometres = number(line, LogRows::Kilometres, fields.at(LogRows::Kilometres));
    if (entry.kilometres == 0.0)
        throw refused(line, LogRows::Kilometres, fields.at(LogRows::Kilometres),
                      QStringLiteral("Die Kilometerangabe darf nicht 0 sein."));
    entry.litres = number(line, LogRows::Litres, fields.at(LogRows::Litres));

    const QString &consumption = fields.at(LogRows::Consumption);
    if (!consumption.trimmed().isEmpty()) {
        entry.consumption = number(line, LogRows::Consumption, consumption);
        // A spreadsheet rounds where the calculator cuts: the same fill-up, stored as the calculator
        // stores it.
        if (const std::optional<double> cut =
                Plausibility::replacement(entry.consumption, entry.litres, entry.kilometres)) {
            entry.consumption = *cut;
            entry.roundedConsumption = true;
        }
    } else {
        try {
            entry.consumption = Plausibility::storedConsumption(entry.litres, entry.kilometres);
        } catch (const core::Failure &failure) {
            throw refused(line, LogRows::Consumption, consumption, failure.message());
        }
    }

    if (const auto finding = Plausibility::check(entry.kilometres, entry.litres, entry.consumption)) {
        if (!m_takeImplausible)
            throw refused(line, finding->field, fields.at(finding->field),
                          QStringLiteral("unplausibel: %1 Mit --unplausible-zulassen wird die Zeile "
                                         "trotzdem übernommen.")
                              .arg(finding->reason));
        entry.implausible = true;
    }
    return entry;
}

double ImportCheck::number(qint64 line, int field, const QString &text)
{
    if (m_separator == ',' && NumberEvidence::dependsOnReading(text))
        return dependingOnReading(line, field, text);
    if (const std::optional<double> value = CsvNumber::read(text, m_separator)) {
        if (m_separator != ',' && text.contains(QLatin1Char('.')) && m_grouped++ == 0)
            m_firstGrouped = Place{line, field, text};
        return *value;
    }
    throw notANumber(line, field, text);
}

double ImportCheck::dependingOnReading(qint64 line, int field, const QString &text)
{
    if (!m_evidence)
        m_evidence = m_findEvidence();
    const Place place{line, field, text};
    std::optional<double> value;
    switch (m_evidence->reading()) {
    case NumberEvidence::Reading::German:
        value = CsvNumber::read(text, ';');
        break;
    case NumberEvidence::Reading::DecimalPoint:
        value = CsvNumber::read(text, ',');
        break;
    case NumberEvidence::Reading::Unclear:
        if (CsvNumber::groupsLikeGerman(text))
            throw ambiguous(place);
        break;
    }
    if (!value)
        throw notANumber(line, field, text);
    if (m_grouped++ == 0)
        m_firstGrouped = place;
    return *value;
}

ImportCheck::Refusal ImportCheck::notANumber(qint64 line, int field, const QString &text) const
{
    QString message =
        QStringLiteral("Zeile %1, Feld \"%2\": \"%3\" ist keine Zahl.").arg(line).arg(fieldName(field), text);
    if (m_separator != ',' && text.contains(QLatin1Char('.')) && core::NumberText::isNumeric(text))
        message +=
            QStringLiteral(" In Dateien mit \"%1\" stehen die Nachkommastellen nach einem Komma; ein Punkt "
                           "steht nur zwischen Tausendergruppen (1.234,5).")
                .arg(m_separator == '\t' ? QStringLiteral("Tabulator") : QStringLiteral(";"));
    else if (m_separator == ',' && text.contains(QLatin1Char('.')) && text.contains(QLatin1Char(',')))
        message += QStringLiteral(" In Dateien mit \",\" stehen die Nachkommastellen nach einem Punkt, und "
                                  "Tausender werden nicht abgetrennt (1234.5).");
    return Refusal(line, field, message);
}

ImportCheck::Refusal ImportCheck::ambiguous(const Place &number) const
{
    QString thousands = number.text.trimmed();
    thousands.remove(QLatin1Char('.'));
    QString decimal = number.text.trimmed();
    decimal.replace(QLatin1Char('.'), QLatin1Char(','));
    const NumberEvidence &evidence = *m_evidence;
    const QString why =
        evidence.decimalComma().line != 0
            ? QStringLiteral("Die Datei schreibt Zahlen mit Dezimalpunkt (%1) und auch deutsch (%2).")
                  .arg(where(evidence.decimalPoint()), where(evidence.decimalComma()))
            : QStringLiteral(
                  "Die Datei zeigt nicht, wie sie Zahlen schreibt: keine Zahl mit Dezimalkomma oder "
                  "Dezimalpunkt, kein Datum TT.MM.JJJJ.");
    return Refusal(number.line, number.field,
                   QStringLiteral("%1 ist nicht eindeutig: mit Dezimalpunkt %2, mit Tausenderpunkt %3. %4 "
                                  "Bitte die Zahl ohne Tausenderpunkt oder mit Komma angeben.")
                       .arg(where(number), decimal, thousands, why));
}

QString ImportCheck::numbersRead() const
{
    if (m_grouped == 0)
        return QString();
    const QString numbers = m_grouped == 1
                                ? QStringLiteral("1 Zahl")
                                : QStringLiteral("%1 Zahlen").arg(core::ShownNumber::count(m_grouped));
    const QString first =
        QStringLiteral("Zeile %1: \"%2\"").arg(m_firstGrouped.line).arg(m_firstGrouped.text);
    if (!m_evidence)
        return QStringLiteral(
                   "Zahlen gelesen mit Dezimalkomma und Tausenderpunkt: %1 mit Tausenderpunkt (die "
                   "erste in %2).")
            .arg(numbers, first);
    if (m_evidence->reading() == NumberEvidence::Reading::DecimalPoint)
        return QStringLiteral(
                   "Zahlen gelesen mit Dezimalpunkt, wie die Datei sie schreibt (%1): %2 wie 1.234 "
                   "als Dezimalzahl gelesen (die erste in %3).")
            .arg(where(m_evidence->decimalPoint()), numbers, first);
    const QString why = m_evidence->decimalComma().line != 0
                            ? where(m_evidence->decimalComma())
                            : QStringLiteral("Datum TT.MM.JJJJ, ") + where(m_evidence->germanDate());
    return QStringLiteral(
               "Zahlen gelesen mit Dezimalkomma und Tausenderpunkt, wie die Datei sie schreibt (%1): %2 "
               "mit Tausenderpunkt (die erste in %3).")
        .arg(why, numbers, first);
}

} // namespace datatool
