// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataControl.h"

#include "Connection.h"
#include "Failure.h"
#include "FieldValue.h"
#include "LogNames.h"
#include "RecordModel.h"
#include "RowCache.h"

#include <QFileInfo>

namespace logstore {

// Returns nothing while there is no connection yet. Otherwise it compares the identity of the file
// now at the path with the one taken just before the opening.
std::optional<QString> DataControl::fileChange() const
{
    if (!m_connection)
        return std::nullopt;
    // FileIdentity::of gives nothing when the path names no file. The comparison is then skipped,
    // and the answer is one of the two "no longer there" sentences below.
    const std::optional<FileIdentity> now = FileIdentity::of(m_connection->path());
    if (now && now == m_openedFile)
        return std::nullopt;
    // A link to another log counts as that log, as for opening; a link to nothing, or to a
    // folder, as no file.
    if (now)
        return QStringLiteral("Die Datei wurde durch eine andere ersetzt, seit sie gelesen wurde.");
    // Reached only when no identity was found. A folder at the path is told apart from nothing at
    // all.
    if (QFileInfo(m_connection->path()).isDir())
        return QStringLiteral("Die Datei ist nicht mehr vorhanden; an ihrer Stelle liegt ein Ordner.");
    return QStringLiteral("Die Datei ist nicht mehr vorhanden.");
}

void DataControl::requireOpenedFile(const QString &what) const
{
    // The failure has four lines joined by CR LF: what was not done, the file, the reason, and
    // that nothing changed. m_connection is used only when fileChange gave a reason, and that
    // needs a connection.
    if (const std::optional<QString> change = fileChange())
        throw core::Failure(QStringLiteral("%1\r\nDatei: %2\r\n%3\r\nEs wurde nichts geändert.")
                                .arg(what, m_connection->path(), *change));
}

DataControl::DataControl(QObject *parent) : QObject(parent), m_model(new RecordModel(this)) {}

DataControl::~DataControl()
{
    // m_rows is a member and is destroyed before QObject's destructor deletes the model as a
    // child. Resetting the model to no cache first means it never points at a destroyed cache.
    m_model->beginReset();
    m_model->endReset(nullptr);
}

void DataControl::setDatabaseName(const QString &path)
{
    m_databaseName = path;
}

void DataControl::setRecordSource(const QString &name)
{
    m_recordSource = name;
}

void DataControl::refresh()
{
    // The new opening and its identity stay local until everything is read. If anything throws,
    // they are dropped and m_connection, m_openedFile and the rows stay as they were.
    std::unique_ptr<Connection> opened;
    std::optional<FileIdentity> openedFile;
    const Connection *connection = m_connection.get();
    // An opening kept from the last refresh would go on reading a file that has since been
    // removed or replaced: the file now at the path is opened instead, and a missing one fails
    // here as it does on a first opening.
    if (!m_connection || m_connection->path() != m_databaseName || fileChange()) {
        openedFile = FileIdentity::of(m_databaseName);
        opened = std::make_unique<Connection>(m_databaseName);
        connection = opened.get();
    }
    // The cache reads through the kept connection or the new one. If it or readRow throws, the
    // model has not been reset yet.
    auto rows = std::make_unique<RowCache>(*connection, m_recordSource);
    // An empty source gives -1, the "no current row" position, and current stays empty. Any rows
    // make row 0 current.
    const int first = rows->count() > 0 ? 0 : -1;
    std::optional<QStringList> current;
    if (first == 0)
        current = rows->readRow(0);

    // Everything is read; from here on nothing throws.
    m_model->beginReset();
    // The old cache lives until endReset has pointed the model at the new one. Only then is it
    // dropped, so between beginReset and endReset the model never holds a destroyed cache.
    std::unique_ptr<RowCache> old = std::move(m_rows);
    m_rows = std::move(rows);
    if (opened) {
        m_connection = std::move(opened);
        m_openedFile = openedFile;
    }
    m_model->endReset(m_rows.get());
    old.reset();
    m_position = first;
    m_current = std::move(current);
    emit currentRowChanged();
}

int DataControl::recordCount() const
{
    return m_rows ? m_rows->count() : 0;
}

int DataControl::absolutePosition() const
{
    return m_position;
}

void DataControl::setAbsolutePosition(int position)
{
    // The check uses the cached count. With 3 entries only 0 to 2 pass; 3 throws, naming the
    // source and the count.
    if (position < 0 || position >= recordCount())
        throw core::Failure(
            QStringLiteral("Einen Eintrag an der Stelle %1 gibt es nicht; \"%2\" hat %3 Einträge.")
                .arg(QString::number(position), m_recordSource, QString::number(recordCount())));
    moveTo(position);
}

void DataControl::moveTo(int position)
{
    // The row is read before the position changes. A nothing result (the row was deleted
    // meanwhile) still moves, leaving a position without texts.
    std::optional<QStringList> current = m_rows->readRow(position);
    m_position = position;
    m_current = std::move(current);
    emit currentRowChanged();
}

void DataControl::requireCurrent() const
{
    // No position at all and a row that vanished are told apart, each with its own sentence.
    if (m_position < 0)
        throw core::Failure(QStringLiteral("Es gibt keinen aktuellen Eintrag."));
    if (!m_current)
        throw core::Failure(
            QStringLiteral("Der aktuelle Eintrag ist nicht mehr vorhanden; er wurde inzwischen "
                           "gelöscht."));
}

QString DataControl::field(int index) const
{
    requireCurrent();
    // requireCurrent has made sure m_current holds texts, so dereferencing it is sound.
    if (index < 0 || index >= m_current->size())
        throw core::Failure(
            QStringLiteral("Ein Feld Nummer %1 gibt es in \"%2\" nicht.").arg(index).arg(m_recordSource));
    return m_current->at(index);
}

QStringList DataControl::fieldNames() const
{
    return m_rows ? m_rows->fields() : QStringList();
}

QStringList DataControl::currentRow() const
{
    return m_current.value_or(QStringList());
}

void DataControl::requireChangeable() const
{
    requireCurrent();
    // A current position exists only after a refresh, so m_rows is set here.
    if (m_rows->isView())
        throw core::Failure(QStringLiteral("\"%1\" ist eine Abfrage; ihre Zeilen lassen sich nicht ändern.")
                                .arg(m_recordSource));
}

void DataControl::storeCurrent(const QMap<QString, QString> &texts)
{
    requireChangeable();

    QStringList assignments;
    QVariantList values;
    // QMap iterates in key order, so each assignment lines up with its value. toStored throws on
    // an unknown field or a refused number before anything is written.
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        values << FieldValue::toStored(text.key(), text.value());
        assignments << core::LogNames::quoted(text.key()) + QStringLiteral(" = ?");
    }
    const QString table = m_rows->source();
    const qint64 rowid = m_rows->id(m_position);
    const QString what =
        QStringLiteral("Der Eintrag konnte nicht in der Tabelle \"%1\" gespeichert werden.").arg(table);
    requireOpenedFile(what);
    // An empty map writes nothing, but the row is still re-read and announced as changed.
    if (!assignments.isEmpty()) {
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(m_rows->quotedSource(), assignments.join(QStringLiteral(", ")));
        // The rowid goes last, matching the final placeholder in the WHERE clause.
        values << rowid;
        m_connection->writeRow(what, sql, values);
    }
    // Dropping the cached copy makes readRow fetch the stored values anew.
    m_rows->forget(m_position);
    m_current = m_rows->readRow(m_position);
    m_model->rowChanged(m_position);
    emit currentRowChanged();
}

void DataControl::deleteCurrent()
{
    requireChangeable();
    const QString table = m_rows->source();
    const qint64 rowid = m_rows->id(m_position);
    const QString what =
        QStringLiteral("Der Eintrag konnte nicht aus der Tabelle \"%1\" gelöscht werden.").arg(table);
    requireOpenedFile(what);
    m_connection->writeRow(what, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m_rows->quotedSource()),
                           {rowid});
    // Kept, because m_position is cleared below before a neighbour is chosen.
    const int position = m_position;
    // The cache shrinks only after writeRow has removed the stored row, and the model is told
    // around it so the grid drops exactly that row.
    m_model->beginRemove(position);
    m_rows->removeAt(position);
    m_model->endRemove();
    m_position = -1;
    m_current.reset();
    // Deleting position 4 of 5 leaves 4 rows and moves to min(4, 3) = 3. Deleting position 1 moves
    // to 1, the former second row after it.
    if (recordCount() > 0) {
        // The stored row is gone; reading its neighbour may still fail, then no row is current.
        moveTo(std::min(position, recordCount() - 1));
    } else {
        // With no rows left, the position stays -1 and listeners still learn that the current row
        // is gone.
        emit currentRowChanged();
    }
}

QAbstractItemModel *DataControl::model()
{
    return m_model;
}

} // namespace logstore
