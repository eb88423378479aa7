// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFileMaker.h"

#include "Failure.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Gives each call its own connection name, so that two creates running at once never share a
// registered connection.
QAtomicInt makerCounter;
}

QStringList LogFileMaker::statements(const QString &schema)
{
    QStringList result;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < schema.size(); ++i) {
        const QChar c = schema[i];
        if (!quote.isNull()) {
            current += c;
            // A doubled quote, as in 'it''s', closes the string and opens it again at once, so the
            // text stays whole.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('-') && i + 1 < schema.size() && schema[i + 1] == QLatin1Char('-')) {
            // Skips the comment up to its newline; the loop's increment then passes that newline,
            // so a newline is added instead and the words on either side stay apart.
            while (i < schema.size() && schema[i] != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            // Empty pieces are dropped: "a;;b;" gives "a" and "b".
            if (!current.trimmed().isEmpty())
                result << current.trimmed();
            current.clear();
        } else {
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                quote = c;
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

void LogFileMaker::create(const QString &path, const QString &schema)
{
    if (QFileInfo::exists(path))
        throw core::Failure(
            QStringLiteral("Die Datei \"%1\" gibt es schon; sie bleibt unverändert.").arg(path));
    // The temporary name holds the process id, so two processes making the same file never build
    // into one temporary file.
    const QString temporary = path + QStringLiteral(".neu-%1").arg(QCoreApplication::applicationPid());
    // Clears a temporary file left by an earlier run that had the same process id.
    QFile::remove(temporary);
    const QString name = QStringLiteral("logfilemaker-%1").arg(makerCounter.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temporary);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            // All statements share one transaction, so the schema is stored either whole or not at
            // all.
            db.transaction();
            for (const QString &statement : statements(schema)) {
                QSqlQuery query(db);
                if (!query.exec(statement)) {
                    error = query.lastError().text();
                    break;
                }
            }
            if (error.isEmpty() && !db.commit())
                error = db.lastError().text();
            if (!error.isEmpty())
                db.rollback();
        }
        db.close();
    }
    // The block above has already ended db's lifetime, as removing the connection needs no handle
    // to it still in use.
    QSqlDatabase::removeDatabase(name);
    // QFile::rename never replaces an existing file, so a log made meanwhile stays as it is.
    if (error.isEmpty() && !QFile::rename(temporary, path))
        error = QStringLiteral("Die Datei kann nicht umbenannt werden.");
    if (!error.isEmpty()) {
        QFile::remove(temporary);
        // The database engine may leave a journal file beside the temporary file; both go.
        QFile::remove(temporary + QStringLiteral("-journal"));
        throw core::Failure(
            QStringLiteral("Die Datenbank \"%1\" konnte nicht angelegt werden: %2").arg(path, error));
    }
}
