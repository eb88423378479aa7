// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogExport.h"

#include "CsvNumber.h"
#include "CsvWriter.h"
#include "LogRows.h"
#include "NewFile.h"
#include "SpreadsheetText.h"

#include "Connection.h"
#include "Failure.h"
#include "FieldValue.h"
#include "LogNames.h"
#include "MessageText.h"
#include "Vehicles.h"

#include <QIODevice>
#include <cmath>
#include <memory>
#include <optional>

namespace datatool {

namespace {

// Why a stored value cannot be written so that the import gives it back as it is, or nothing: a
// NUL character, which spreadsheets and the import take for the end of a text file, and an
// infinite number, which has no number text (and which the program itself never stores).
std::optional<QString> untransferable(const QVariant &value)
{
    if (logstore::FieldValue::isNumber(value)) {
        if (std::isinf(value.toDouble()))
            return QStringLiteral("ist unendlich; eine Datei kann ihn nicht als Zahl weitergeben");
        return std::nullopt;
    }
    if (!value.isNull() && value.toString().contains(QChar(0)))
        return QStringLiteral("enthält ein Nullzeichen; eine CSV-Datei kann ihn nicht so weitergeben, wie er "
                              "gespeichert ist");
    return std::nullopt;
}

} // namespace

qint64 LogExport::run(const QString &logFile, const QString &table, const QString &target, char separator,
                      QIODevice &standardOutput)
{
    const logstore::Connection connection(logFile);
    logstore::Vehicles(connection).require(connection, table);
    connection.requireTable(table);

    std::unique_ptr<NewFile> file;
    if (!target.isEmpty())
        file = std::make_unique<NewFile>(target);
    QIODevice &device = file ? file->device() : standardOutput;

    CsvWriter writer(device, separator);
    // Spreadsheets with German settings take a file with a byte-order mark as UTF-8.
    if (separator == ';')
        writer.writeBom();
    writer.writeRecord(core::LogNames::fields());
    qint64 count = 0;
    namespace FieldValue = logstore::FieldValue;
    const char decimalSeparator = CsvNumber::decimalSeparator(separator);
    LogRows::forEach(connection, table, [&](const LogRows::Entry &entry) {
        for (int i = LogRows::Date; i <= LogRows::Consumption; ++i) {
            const QVariant &value = entry.values[static_cast<size_t>(i)];
            // A stored number, nearly every field but the date, goes straight into the file's
            // bytes; a stored number is data, whatever its sign.
            if (i != LogRows::Date && value.typeId() == QMetaType::Double && !value.isNull() &&
                writer.addNumber(*static_cast<const double *>(value.constData()), decimalSeparator))
                continue;
            if (const std::optional<QString> reason = untransferable(value))
                throw core::Failure(
                    QStringLiteral("%1, Eintrag %2, Feld \"%3\": der Wert %4. Die Ausgabe wurde abgebrochen; "
                                   "bitte den Eintrag berichtigen (\"tankverzehr-daten pruefen\" nennt alle "
                                   "solchen Werte).")
                        .arg(table, QString::number(entry.position), core::LogNames::fields().at(i),
                             *reason));
            // A date and any other text is guarded against being run as a formula.
            if (i != LogRows::Date && FieldValue::isNumber(value))
                writer.addField(FieldValue::toText(value, decimalSeparator == '.'
                                                              ? FieldValue::Notation::ExactPoint
                                                              : FieldValue::Notation::ExactComma));
            else
                writer.addField(SpreadsheetText::guarded(FieldValue::toText(value)));
        }
        writer.endRecord();
        ++count;
    });
    writer.flush();
    if (file)
        file->commit();
    return count;
}

QString LogExport::describe(qint64 count, const QString &table, const QString &target)
{
    return QStringLiteral("%1 aus \"%2\" nach \"%3\" geschrieben.")
        .arg(core::MessageText::entries(count), table, target);
}

} // namespace datatool
