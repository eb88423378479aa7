// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One opening of the log database file on a connection of its own. The file is opened for
// reading and writing but never created: a missing file is a failure, not a new empty log.
// Every opening commits through the rollback journal and syncs the file and its folder before
// a commit returns. Every write runs in its own immediate transaction. A file that another
// opening (in this process or another) holds locked is waited for, up to the busy timeout at
// each step; only a lock held longer than that makes an opening, a read or a write fail, with a
// message saying the file is locked, and a write that fails has stored nothing.
// A log file may come from elsewhere: every opening takes the engine's defensive settings (no
// extension loading, no triggers run, functions in the schema only where the engine calls them
// harmless), and no statement runs longer than the statement limit: past it the engine stops it
// and the failure names the view or table it was reading. A file holding objects that are not
// the program's is read but never written to.
#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>

#include "Failure.h"

struct sqlite3;
struct sqlite3_stmt;

namespace logstore {

// The engine's own English text behind a failure, written as a warning of this category
// ("tankverzehr.engine"): it goes to the standard error stream for whoever looks into a fault,
// never to the user, who reads the German reason.
Q_DECLARE_LOGGING_CATEGORY(engineText)

class Connection {
public:
    // Throws core::Failure naming the file: missing, not openable, not a database.
    explicit Connection(const QString &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &path() const { return m_path; }
    QSqlDatabase database() const;

    // Throws when the file has no table of that name, or when the table does not fit a vehicle
    // log: a field missing, a field whose type does not keep what the program writes, or a
    // number field holding texts (looked at only where the table's types allow texts, so a log
    // made by this program costs no pass over its rows).
    void requireTable(const QString &name) const;
    // Throws when the file has no view of that name.
    void requireView(const QString &name) const;

    // What the file holds that is not the program's, one German line per object, kind and name
    // ("Trigger "x" auf "Auto" gehört nicht zum Programm."); empty for a log of the program's
    // own. The program's are the vehicle logs, their summary views, plain indexes on the logs'
    // fields, and the engine's own (sqlite_ names). Throws when the file cannot be read.
    QStringList foreignObjects() const;

    // Runs body between BEGIN IMMEDIATE and COMMIT; on any failure rolls back and throws. Once
    // the COMMIT has succeeded it returns normally, whatever happens to the file afterwards.
    // Refuses, having run nothing of body, a file holding objects that are not the program's:
    // a trigger could change or delete other entries with every write. The statement limit cuts
    // any statement of body (rolled back with the rest), never the COMMIT or the ROLLBACK.
    void write(const QString &what, const std::function<void(QSqlDatabase &)> &body) const;

    // One statement that changes exactly one row, its values bound, in a write of its own;
    // returns the row's id when it inserted one. Throws, having stored nothing, when the engine
    // refuses it or when it changed no row (the row was deleted meanwhile).
    qint64 writeRow(const QString &what, const QString &sql, const QVariantList &values) const;

    // The engine behind Qt's driver when it is the one this program is built against, for the
    // data tool's bulk reads and writes, where Qt's query layer costs more than the engine;
    // nullptr otherwise.
    sqlite3 *engine() const { return m_engine; }

    // A German failure: what went wrong, the file, and the reason the engine gave.
    core::Failure failure(const QString &what, const QSqlError &error) const;
    // The same for a result code of a call straight to the engine.
    core::Failure failure(const QString &what, int engineCode) const;
    // The German reason alone, as the last line of failure() gives it.
    QString reason(const QSqlError &error) const;
    // Whether the engine stopped the statement because it ran past the statement limit.
    static bool wasCut(const QSqlError &error);

    // How long a write waits for a file that another opening holds locked.
    static void setBusyTimeout(int milliseconds);

    // How long one statement may run without giving a row before the engine stops it; applies
    // to openings made afterwards. The windows' default is statementLimitOfWindows; the data
    // tool sets statementLimitOfDataTool when it starts.
    static void setStatementLimit(int milliseconds);
    static constexpr int statementLimitOfWindows = 5000;
    static constexpr int statementLimitOfDataTool = 20000;

private:
    // The wait of this opening for a locked file: since when, and for how long at most.
    struct BusyWait {
        QElapsedTimer since;
        int timeoutMs = 0;
    };
    // The running statement of this opening: since when it runs without having given a row or
    // waited for a lock, for how long it may, whether it may be cut at all (a COMMIT may not),
    // and the text of the last statement cut.
    struct StatementWatch {
        QElapsedTimer since;
        int limitMs = 0;
        bool cuttable = true;
        sqlite3_stmt *running = nullptr;
        QString cutStatement;
        int cutAfterMs = 0;
    };
    // The engine calls this while the file is locked; it tells whether to try again.
    static int waitWhileBusy(void *connection, int tries);
    // The engine calls this every few thousand steps of a statement; non-zero stops it.
    static int stopWhenOverdue(void *watch);
    // The engine calls this when a statement begins and when it gives a row.
    static int watchStatement(unsigned event, void *watch, void *statement, void *text);
    // The engine's defensive settings and the statement watch, on Qt's driver's engine.
    void guardEngine();
    QString cutReason() const;
    friend class Vehicles;

    QString m_path;
    QString m_name;
    BusyWait m_busyWait;
    mutable StatementWatch m_watch;
    // The engine behind Qt's driver, when it is the one this program is built against.
    sqlite3 *m_engine = nullptr;
    // The vehicles found when the schema was last read, for naming a statement that was cut.
    mutable QStringList m_knownVehicles;
};

} // namespace logstore
