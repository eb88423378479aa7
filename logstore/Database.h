// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An opening of the log database, shared with every other opening of the same file in this
// and other processes, for appending entries as the calculator records a fill-up. The file is
// let go when the Database is gone. It reads nothing; reading is the data control's part.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace logstore {

class Connection;

class Database {
public:
    // Throws core::Failure naming the file when it is missing (it is never created), cannot
    // be opened, or is not a database.
    static Database open(const QString &path);

    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    ~Database();

    // Appends one entry to the vehicle's log: the texts in the order of the fields
    // (LogNames::fields()), a text left out or empty stored as no value. Every text is converted
    // to its field's type first, and the entry is stored whole in one transaction or not at all.
    // Throws core::Failure when the name is not one of the file's vehicles (Vehicles), its table
    // does not fit a log, a text is refused or the write fails; then nothing is stored. Once the
    // entry is committed nothing can make it throw, so a stored entry is never reported as failed.
    void appendEntry(const QString &vehicle, const QStringList &texts);

    // How long one statement may run without giving a row before it is stopped with a failure
    // naming the view or table (5000 ms in the windows unless changed); applies to openings made
    // afterwards.
    static void setStatementLimit(int milliseconds);

private:
    explicit Database(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> m_connection;
};

} // namespace logstore
