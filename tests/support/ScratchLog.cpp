// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScratchLog.h"

#include "Database.h"
#include "FieldValue.h"
#include "LogFileMaker.h"
#include "LogNames.h"
#include "Vehicles.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

// Every scratch log starts from the build's schema at path(); without a temporary folder there is
// nowhere to make it, so construction throws.
ScratchLog::ScratchLog()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    LogFileMaker::create(path(), schema());
}

QString ScratchLog::schema()
{
    QFile file(QStringLiteral(TANKVERZEHR_SCHEMA_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("schema file missing");
    return QString::fromUtf8(file.readAll());
}

QByteArray ScratchLog::bytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives the same empty array as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QVariantList> ScratchLog::query(const QString &path, const QString &sql, const QVariantList &values)
{
    static int connections = 0;
    // Each call takes a connection name not used before (testlog-1, testlog-2, ...), since Qt
    // keeps connections registered by name until they are removed.
    const QString name = QStringLiteral("testlog-%1").arg(++connections);
    QList<QVariantList> result;
    QSqlError error;
    {
        // The connection and the query live in this block so no handle to the connection remains
        // when removeDatabase runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // One statement is a transaction of its own: it is stored whole or not at all.
        if (db.open() && query.prepare(sql)) {
            for (const QVariant &value : values)
                query.addBindValue(value);
            query.exec();
            while (query.next()) {
                result << QVariantList();
                for (int i = 0; i < query.record().count(); ++i)
                    result.last() << query.value(i);
            }
        }
        // A failed open leaves its reason on the connection; a failed prepare or exec leaves it on
        // the query.
        error = db.isOpen() ? query.lastError() : db.lastError();
    }
    QSqlDatabase::removeDatabase(name);
    // Thrown only after the connection is removed, so a refused statement leaves no connection
    // behind.
    if (error.isValid())
        throw std::runtime_error(error.text().toStdString());
    return result;
}

QString ScratchLog::write(const QString &name, const QByteArray &bytes) const
{
    writeFile(filePath(name), bytes);
    return filePath(name);
}

void ScratchLog::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure; an empty array writes zero bytes and passes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

void ScratchLog::record(const QString &path, const QString &table, const QList<QStringList> &rows)
{
    logstore::Database database = logstore::Database::open(path);
    // Each row goes through the program's own append, one call per row.
    for (const QStringList &row : rows)
        database.appendEntry(table, row);
}

void ScratchLog::addVehicle(const QString &name) const
{
    // Each statement runs on its own connection, so when one is refused the ones before it stay
    // stored.
    for (const QString &statement : logstore::Vehicles::definitions(name))
        query(path(), statement);
}

const QStringList &ScratchLog::fourVehicles()
{
    static const QStringList names{QStringLiteral("Auto"), QStringLiteral("Motorrad"),
                                   QStringLiteral("Lieferwagen Jörg"),
                                   QStringLiteral("Wohnmobil Überland Sommer 2026")};
    return names;
}

void ScratchLog::addVehicles() const
{
    // Skips the first two names, the shipped vehicles, and adds the other two.
    for (const QString &name : fourVehicles().mid(2))
        addVehicle(name);
}

void ScratchLog::appendMany(const QString &table, int count)
{
    if (count <= 0) // the generating query always yields its first row
        return;
    // For count 3 it inserts rows with i = 1, 2, 3: kilometres 1, 2, 3 and litres 0.1, 0.2, 0.3,
    // each dated 01.01.2024 with 7.5.
    query(path(),
          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                         "INSERT INTO %1 SELECT '01.01.2024', i, i / 10.0, 7.5 FROM n")
              .arg(core::LogNames::quoted(table)),
          {count});
}

QList<QStringList> ScratchLog::rows(const QString &table) const
{
    QList<QStringList> result;
    for (const QVariantList &row : query(
             path(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(core::LogNames::quoted(table)))) {
        QStringList texts;
        for (const QVariant &value : row)
            texts << logstore::FieldValue::toText(value);
        result << texts;
    }
    return result;
}

int ScratchLog::count(const QString &table) const
{
    // count(*) always yields one row, so the two at(0) calls find a value; a refused query has
    // already thrown.
    return query(path(), QStringLiteral("SELECT count(*) FROM %1").arg(core::LogNames::quoted(table)))
        .at(0)
        .at(0)
        .toInt();
}

QList<QStringList> ScratchLog::listed(const QAbstractItemModel *model)
{
    QList<QStringList> rows;
    // The model test in the loop condition makes a null model give no rows.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        rows << QStringList();
        for (int column = 0; column < model->columnCount(); ++column)
            rows.last() << model->index(row, column).data().toString();
    }
    return rows;
}
