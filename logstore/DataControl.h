// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data control of the overview and the editor: points at the log database and at a record
// source (a vehicle log or a summary view), re-reads it on refresh, keeps a current row, stores
// texts into it, deletes it, and offers all rows to a grid. It knows no widgets: the windows show
// the current row themselves (the editor through its field boxes) whenever currentRowChanged()
// says so. Holds the file open between refreshes but never holds a lock: every read finishes its
// statement, every write is one short transaction.
//
// The file at the path may change while it is held open: a backup restored over it, a file
// manager putting another log there, the file deleted. Each refresh and each write first looks
// whether the path still names the file that was opened (FileIdentity). A refresh then opens the
// file now there, with every check of a first opening, or fails as a first opening fails when
// there is none. A store or a delete refuses, having changed nothing: its row was found at a
// position in the earlier file, and the row at that position in another file is another entry.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "FileIdentity.h"

class QAbstractItemModel;

namespace logstore {

class Connection;
class RecordModel;
class RowCache;

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject *parent = nullptr);
    ~DataControl() override;

    void setDatabaseName(const QString &path);
    void setRecordSource(const QString &name);

    // Opens the record source anew (the file too, when its name changed or the path names
    // another file now): reads the row identities in stored order; the first row becomes
    // current. Throws core::Failure and then keeps the rows it had.
    void refresh();

    const QString &databaseName() const { return m_databaseName; }
    // Why the path no longer names the file the rows were read from, in one German sentence;
    // nothing while it does (or before the first refresh).
    std::optional<QString> fileChange() const;

    int recordCount() const;
    // Zero-based; -1 when there is no current row.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    // Field of the current row as text; throws core::Failure when there is no current row,
    // the field does not exist, or the row was deleted meanwhile.
    QString field(int index) const;
    // The field names of the record source in stored order; empty before the first refresh.
    QStringList fieldNames() const;
    // The current row's texts in field order; empty when no row is current or it has vanished.
    QStringList currentRow() const;

    // Stores the texts, by field name, into the current row in one transaction; a field left
    // out keeps its value. Every text is converted first, so a refused one stores nothing, and
    // so does a store into a view, into a row deleted meanwhile, or into a file that is no
    // longer the one at the path.
    void storeCurrent(const QMap<QString, QString> &texts);
    // Removes the current row; the row after it (or the new last one) becomes current. Refused
    // like a store when the file at the path is no longer the one the row was read from.
    void deleteCurrent();

    QAbstractItemModel *model();

signals:
    // Another row became current, or the current row was read anew (refresh, a move, a store,
    // a delete).
    void currentRowChanged();

private:
    void requireCurrent() const;
    void requireChangeable() const;
    // Throws, naming what was not done, when the file at the path is not the opened one.
    void requireOpenedFile(const QString &what) const;
    void moveTo(int position);

    QString m_databaseName;
    QString m_recordSource;
    std::unique_ptr<Connection> m_connection;
    // The file the path named just before the connection opened it. Taken before, not after:
    // should the file be replaced during the opening, the next look finds a difference and
    // opens again, rather than taking the file now there for the one opened.
    std::optional<FileIdentity> m_openedFile;
    std::unique_ptr<RowCache> m_rows;
    int m_position = -1;
    std::optional<QStringList> m_current;
    RecordModel *m_model = nullptr;
};

} // namespace logstore
