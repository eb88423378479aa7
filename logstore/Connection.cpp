// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Connection.h"

#include "LogNames.h"
#include "Vehicles.h"
#include "WriteSteps.h"

#include "SystemError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace logstore {

Q_LOGGING_CATEGORY(engineText, "tankverzehr.engine")

namespace {

QAtomicInt connectionCounter;
int busyTimeoutMs = 5000;
int statementLimitMs = Connection::statementLimitOfWindows;
// How many of the engine's steps pass between two looks at the statement's clock: a few
// microseconds of work, so that a cut comes on time and the look costs nothing measurable.
constexpr int stepsBetweenLooks = 1000;

// "3 Sekunden", "1 Sekunde", "0,2 Sekunden".
QString secondsText(int milliseconds)
{
    if (milliseconds == 1000)
        return QStringLiteral("1 Sekunde");
    QString number = QString::number(milliseconds / 1000.0, 'g', 4);
    return number.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" Sekunden");
}

void reportEngineText(const QSqlError &error)
{
    qCWarning(engineText).noquote() << "Tankverzehr: the database engine reports:" << error.nativeErrorCode()
                                    << error.text();
}

// The engine refuses to write to a file that was renamed, deleted or replaced since it was
// opened; the file is not read-only, as the result's class would say.
QString movedReason()
{
    return QStringLiteral("Die Datei wurde verschoben, gelöscht oder durch eine andere ersetzt, seit sie "
                          "geöffnet wurde.");
}

// The German reason for an engine result; systemError is the system's error number behind it,
// 0 when there is none. The engine's own text is English; it goes to the standard error stream
// for whoever looks into a fault, never to the user.
QString reasonText(const QSqlError &error, const QString &path, int systemError)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const QString journal = QFileInfo(path).fileName() + QStringLiteral("-journal");
    if (ok && code == SQLITE_READONLY_DIRECTORY)
        return QStringLiteral("Im Ordner \"%1\" lässt sich die Hilfsdatei \"%2\" nicht anlegen, die jedes "
                              "Speichern braucht; der Ordner ist schreibgeschützt.")
            .arg(QFileInfo(path).absolutePath(), journal);
    if (ok && code == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("Die Hilfsdatei \"%1\" eines abgebrochenen Speicherns lässt sich nicht "
                              "zurückspielen, weil die Datei schreibgeschützt ist.")
            .arg(journal);
    if (ok && code == SQLITE_READONLY_DBMOVED)
        return movedReason();
    // The engine's helper file cannot be made or read where a folder stands under its name; the
    // log itself is a file, which the opening has made sure of.
    if (ok && systemError == EISDIR && QFileInfo(path + QStringLiteral("-journal")).isDir()) {
        reportEngineText(error);
        return QStringLiteral(
                   "An der Stelle der Hilfsdatei \"%1\", die die Datenbank zum Lesen und Speichern "
                   "braucht, steht ein Ordner. Bitte den Ordner umbenennen oder entfernen.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath() + QStringLiteral("-journal")));
    }
    if (ok && systemError != 0 && ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN)) {
        reportEngineText(error);
        // The engine hands on the error number the system gave last, which for a folder that
        // refuses the helper file may be that of a later look for it ("not found"): the folder
        // is asked itself.
        if (systemError == ENOENT && QFileInfo(path).isFile()) {
            if (const int refusal = core::SystemError::folderRefusal(QFileInfo(path).absolutePath());
                refusal != 0)
                return QStringLiteral("Im Ordner \"%1\" lässt sich die Hilfsdatei \"%2\" nicht anlegen, die "
                                      "jedes Speichern braucht. %3")
                    .arg(QFileInfo(path).absolutePath(), journal, core::SystemError::reason(refusal));
        }
        return core::SystemError::reason(systemError);
    }
    switch (ok ? code & 0xff : -1) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Datei ist von einem anderen Programm gesperrt.");
    case SQLITE_READONLY:
        return QStringLiteral("Die Datei ist schreibgeschützt.");
    case SQLITE_PERM:
        return QStringLiteral("Der Zugriff auf die Datei ist nicht erlaubt.");
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger ist voll.");
    case SQLITE_NOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei ist keine gültige Datenbank oder sie ist beschädigt.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datei lässt sich nicht öffnen.");
    case SQLITE_IOERR:
        return QStringLiteral("Beim Lesen oder Schreiben der Datei ist ein Fehler aufgetreten.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Ein Wert verletzt eine Regel der Tabelle.");
    default:
        reportEngineText(error);
        return ok ? QStringLiteral("Die Datenbank meldet einen Fehler (Code %1).").arg(code)
                  : QStringLiteral("Die Datenbank meldet einen Fehler.");
    }
}

// How a column of a log keeps the numbers the program writes, by its declared type (upper case):
// whether it keeps them as numbers at all, and whether it may hold texts besides, so that its
// values must be looked at. A STRICT table holds what its types say; any other table holds
// whatever was put in, and a column with text affinity (by the engine's rules, in which INT
// comes first) turns numbers into texts.
struct NumberColumn {
    bool fits;
    bool mayHoldText;
};

NumberColumn numberColumn(const QString &type, bool strict)
{
    if (strict)
        return {type == u"INT" || type == u"INTEGER" || type == u"REAL" || type == u"ANY", type == u"ANY"};
    const bool textAffinity = !type.contains(u"INT") &&
                              (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"));
    return {!textAffinity, true};
}

// Whether a column keeps the date texts: in a STRICT table only a TEXT or ANY column does.
bool takesText(const QString &type, bool strict)
{
    return !strict || type == u"TEXT" || type == u"ANY";
}

} // namespace

Connection::Connection(const QString &path)
    : m_path(path), m_name(QStringLiteral("logstore-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    m_busyWait.timeoutMs = busyTimeoutMs;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw core::Failure(
            QStringLiteral(
                "Die Datenbank \"%1\" wurde nicht gefunden.\r\nDie Datei muss im Programmverzeichnis "
                "liegen; sie wird nicht neu angelegt.")
                .arg(path));
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // mode=rw: open for reading and writing, never create the file.
        db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        if (!db.open())
            throw failure(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), db.lastError());
        // The wait for a locked file (waitWhileBusy) goes in only when Qt's driver runs the engine
        // version this program is built against (a Qt may bring a copy of its own); otherwise the
        // engine's busy timeout stays in place.
        QSqlQuery check(db);
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0 &&
            check.exec(QStringLiteral("SELECT sqlite_version()")) && check.next() &&
            check.value(0).toString() == QLatin1String(sqlite3_libversion())) {
            m_engine = *static_cast<sqlite3 *const *>(handle.constData());
            sqlite3_busy_handler(m_engine, waitWhileBusy, this);
            check.finish();
            guardEngine();
        }
        check.finish();
        // Functions that a view or an index of the file calls run only where the engine calls
        // them harmless; set by statement as well, for an engine this program cannot reach.
        if (!check.exec(QStringLiteral("PRAGMA trusted_schema = OFF")))
            throw failure(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), check.lastError());
        check.finish();
        // Opening alone does not read the file; this does, and tells a text file or a damaged one.
        if (!check.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")))
            throw failure(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), check.lastError());
        check.finish();
        // Every commit waits until the disk holds the row, so a stored row survives a crash or a
        // power cut; this is set here rather than left to how the engine was built. With the
        // rollback journal, deleting the journal is the commit: EXTRA syncs the folder after it,
        // or a power cut brings the journal back and the next opening undoes the stored row.
        if (!check.exec(QStringLiteral("PRAGMA synchronous = EXTRA")))
            throw failure(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), check.lastError());
        // The rollback journal works on network shares, where the shared memory of a write-ahead
        // log does not, and leaves no file beside the log once a write is done. A file that
        // another program keeps in write-ahead mode cannot be switched back while that program
        // has it open; it is then used as it is.
        check.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        check.finish();
    } catch (...) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void Connection::requireTable(const QString &name) const
{
    const QString cannotOpen = QStringLiteral("Die Tabelle \"%1\" kann nicht geöffnet werden.").arg(name);
    QSqlQuery query(database());
    query.setForwardOnly(true);
    const auto run = [&](const QString &sql, const QVariantList &values) {
        if (!query.prepare(sql))
            throw failure(cannotOpen, query.lastError());
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            throw failure(cannotOpen, query.lastError());
    };

    run(QStringLiteral("SELECT strict FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                       "AND name = ?"),
        {name});
    if (!query.next()) {
        if (query.lastError().isValid())
            throw failure(cannotOpen, query.lastError());
        throw core::Failure(
            QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank \"%2\" nicht.").arg(name, m_path));
    }
    const bool strict = query.value(0).toBool();
    query.finish();

    // An unknown name in double quotes would be read as a text, so every field must be there.
    QHash<QString, QString> declared; // by the name in lower case, as the engine compares names
    run(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {name});
    while (query.next())
        declared.insert(query.value(0).toString().toLower(), query.value(1).toString().toUpper());
    if (query.lastError().isValid())
        throw failure(cannotOpen, query.lastError());
    query.finish();

    const auto notFor = [&](const QString &field, const QString &values) {
        return core::Failure(
            QStringLiteral(
                "Das Feld \"%1\" der Tabelle \"%2\" in der Datenbank \"%3\" ist nicht für %4 angelegt.")
                .arg(field, name, m_path, values));
    };
    QStringList toScan;
    for (const QString &field : core::LogNames::fields()) {
        const auto type = declared.constFind(field.toLower());
        if (type == declared.constEnd())
            throw core::Failure(
                QStringLiteral("Die Tabelle \"%1\" in der Datenbank \"%2\" hat kein Feld \"%3\".")
                    .arg(name, m_path, field));
        if (field == core::LogNames::date()) {
            if (!takesText(*type, strict))
                throw notFor(field, QStringLiteral("Text"));
            continue;
        }
        const NumberColumn column = numberColumn(*type, strict);
        if (!column.fits)
            throw notFor(field, QStringLiteral("Zahlen"));
        if (column.mayHoldText)
            toScan << field;
    }
    if (toScan.isEmpty())
        return;

    // Only a column that may hold anything needs its values looked at: one pass over the table.
    QStringList checks;
    for (const QString &field : toScan)
        checks << QStringLiteral("max(typeof(%1) IN ('text', 'blob'))").arg(core::LogNames::quoted(field));
    run(QStringLiteral("SELECT %1 FROM %2")
            .arg(checks.join(QStringLiteral(", ")), core::LogNames::quoted(name)),
        {});
    if (!query.next())
        throw failure(cannotOpen, query.lastError());
    for (int i = 0; i < toScan.size(); ++i) {
        if (query.value(i).toInt() != 0)
            throw core::Failure(QStringLiteral("Das Feld \"%1\" der Tabelle \"%2\" in der Datenbank \"%3\" "
                                               "enthält Werte, die keine Zahlen sind.")
                                    .arg(toScan.at(i), name, m_path));
    }
}

void Connection::requireView(const QString &name) const
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'view' AND name = ?")))
        throw failure(QStringLiteral("Die Abfrage \"%1\" kann nicht geöffnet werden.").arg(name),
                      query.lastError());
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        throw failure(QStringLiteral("Die Abfrage \"%1\" kann nicht geöffnet werden.").arg(name),
                      query.lastError());
    const bool found = query.value(0).toInt() > 0;
    query.finish();
    if (!found)
        throw core::Failure(
            QStringLiteral("Die Abfrage \"%1\" gibt es in der Datenbank \"%2\" nicht.").arg(name, m_path));
}

QStringList Connection::foreignObjects() const
{
    const QString what = QStringLiteral("Der Inhalt der Datenbank kann nicht gelesen werden.");
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // The engine's own objects are tables and automatic indexes named sqlite_...; it refuses
    // to make anything else of such a name, but a file may have been written by other means.
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql IS NULL FROM main.sqlite_schema "
                                   "ORDER BY rowid")))
        throw failure(what, query.lastError());
    struct Object {
        QString type;
        QString name;
        QString table;
        bool automatic;
    };
    QList<Object> objects;
    while (query.next())
        objects.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toBool()});
    if (query.lastError().isValid())
        throw failure(what, query.lastError());
    query.finish();

    const auto engines = [](const QString &name) { return name.startsWith(u"sqlite_", Qt::CaseInsensitive); };
    // Why an index on a log is not the program's: one on an expression or with a condition
    // runs that expression at every write; a unique one refuses a second fill-up of the same
    // day and kilometres. Empty for a plain index on fields, which only speeds up reading.
    const auto indexProblem = [&](const QString &index, const QString &table) -> QString {
        QSqlQuery detail(database());
        detail.setForwardOnly(true);
        detail.prepare(QStringLiteral("SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?"));
        detail.addBindValue(table);
        detail.addBindValue(index);
        if (!detail.exec() || !detail.next())
            throw failure(what, detail.lastError());
        const bool unique = detail.value(0).toBool();
        const bool partial = detail.value(1).toBool();
        detail.finish();
        detail.prepare(QStringLiteral("SELECT count(*) FROM pragma_index_xinfo(?) WHERE key AND cid = -2"));
        detail.addBindValue(index);
        if (!detail.exec() || !detail.next())
            throw failure(what, detail.lastError());
        if (detail.value(0).toInt() > 0)
            return QStringLiteral("er berechnet einen Ausdruck");
        if (partial)
            return QStringLiteral("er hat eine Bedingung");
        if (unique)
            return QStringLiteral("er lässt keine zwei gleichen Einträge zu");
        return QString();
    };

    QStringList lines;
    const auto foreign = [&](const QString &kind, const Object &object, const QString &why = QString()) {
        QString line = QStringLiteral("%1 \"%2\"").arg(kind, object.name);
        if (kind == u"Trigger" || kind == u"Index")
            line += QStringLiteral(" auf \"%1\"").arg(object.table);
        line += QStringLiteral(" gehört nicht zum Programm");
        lines << line + (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1.").arg(why));
    };
    // The vehicles' tables and views are the program's, and the shipped log's names always are
    // (a damaged one is named by what it lacks, not as foreign); a table with a vehicle's fields
    // but without its view, or such a view without its table, is named with what it lacks.
    const Vehicles vehicles(*this);
    const QStringList programs = vehicles.names() + core::LogNames::standardVehicles();
    const auto isVehicleTable = [&](const QString &name) {
        return std::any_of(programs.cbegin(), programs.cend(), [&](const QString &vehicle) {
            return Vehicles::engineFolded(vehicle) == Vehicles::engineFolded(name);
        });
    };
    const QString summarySuffix = Vehicles::engineFolded(core::LogNames::summaryOf(QString()));
    const auto isVehicleView = [&](const QString &name) {
        const QString folded = Vehicles::engineFolded(name);
        return folded.endsWith(summarySuffix) && isVehicleTable(folded.chopped(summarySuffix.size()));
    };
    for (const Object &object : objects) {
        if (object.type == u"table") {
            if (vehicles.tablesWithoutView().contains(object.name) && !isVehicleTable(object.name))
                foreign(QStringLiteral("Tabelle"), object,
                        QStringLiteral("sie hat die Felder eines Fahrzeugs, aber keine Abfrage \"%1\"")
                            .arg(core::LogNames::summaryOf(object.name)));
            else if (!isVehicleTable(object.name) && !engines(object.name))
                foreign(QStringLiteral("Tabelle"), object);
        } else if (object.type == u"view") {
            if (vehicles.viewsWithoutTable().contains(object.name) && !isVehicleView(object.name))
                foreign(QStringLiteral("Abfrage"), object,
                        QStringLiteral("zu ihr gibt es keine Tabelle \"%1\" mit den Feldern eines Fahrzeugs")
                            .arg(object.name.chopped(summarySuffix.size())));
            else if (!isVehicleView(object.name))
                foreign(QStringLiteral("Abfrage"), object);
        } else if (object.type == u"index") {
            if (object.automatic && engines(object.name))
                continue;
            if (!isVehicleTable(object.table))
                foreign(QStringLiteral("Index"), object);
            else if (const QString why = indexProblem(object.name, object.table); !why.isEmpty())
                foreign(QStringLiteral("Index"), object, why);
        } else if (object.type == u"trigger") {
            foreign(QStringLiteral("Trigger"), object);
        } else {
            foreign(QStringLiteral("Objekt (%1)").arg(object.type), object);
        }
    }
    return lines;
}

void Connection::write(const QString &what, const std::function<void(QSqlDatabase &)> &body) const
{
    QSqlDatabase db = database();
    WriteSteps::reach(WriteSteps::Step::Begin);
    {
        QSqlQuery begin(db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw failure(what, begin.lastError());
    }
    // Neither the end of a write nor its undoing may be cut halfway.
    const auto uncut = [this](const std::function<bool()> &statement) {
        m_watch.cuttable = false;
        const auto cuttableAgain = qScopeGuard([this] { m_watch.cuttable = true; });
        return statement();
    };
    const auto rollback = [&db, &uncut] {
        QSqlQuery undo(db);
        uncut([&undo] { return undo.exec(QStringLiteral("ROLLBACK")); });
    };
    try {
        // Looked at under the write's lock, so nothing can be added between the look and the
        // write.
        if (const QStringList foreign = foreignObjects(); !foreign.isEmpty())
            throw core::Failure(QStringLiteral("%1\r\nDatei: %2\r\nDie Datei enthält, was nicht zum Programm "
                                               "gehört; das Programm schreibt nicht in sie:\r\n%3")
                                    .arg(what, m_path, foreign.join(QStringLiteral("\r\n"))));
        body(db);
        WriteSteps::reach(WriteSteps::Step::Commit);
    } catch (...) {
        rollback();
        throw;
    }
    QSqlQuery commit(db);
    if (!uncut([&commit] { return commit.exec(QStringLiteral("COMMIT")); })) {
        const QSqlError error = commit.lastError();
        commit.finish();
        rollback();
        throw failure(what, error);
    }
    // From here on the change is in the file: nothing may report the write as failed.
    WriteSteps::reach(WriteSteps::Step::AfterCommit);
}

// The engine's own wait for a locked file sleeps up to 100 ms between its tries, while a program
// that records one row after another holds the file again within a millisecond of letting it
// go; an opening waiting that way can lose the race for longer than its whole timeout. Trying
// again every millisecond takes the file in one of the short gaps.
int Connection::waitWhileBusy(void *connection, int tries)
{
    auto *self = static_cast<Connection *>(connection);
    BusyWait &busy = self->m_busyWait;
    if (tries == 0)
        busy.since.start();
    // Time spent waiting for another program is not the statement's running.
    self->m_watch.since.start();
    if (busy.since.elapsed() >= busy.timeoutMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// A view of the file may never end (a recursive one without a bound): the engine would run it
// until the program is killed. The clock starts when a statement begins and again whenever it
// gives a row, so what is bounded is the wait for one row, whatever the size of the result;
// every reader of a view takes its first row only.
void Connection::guardEngine()
{
    // A file from elsewhere may hold triggers, which would run with every write; no trigger
    // runs (and a file holding one is not written to at all, see foreignObjects). Nothing of the
    // file may load a library, and the schema may not be written behind the engine's back.
    sqlite3_db_config(m_engine, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_engine, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_engine, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_engine, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_enable_load_extension(m_engine, 0);

    m_watch.limitMs = statementLimitMs;
    m_watch.since.start();
    sqlite3_trace_v2(m_engine, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, watchStatement, &m_watch);
    sqlite3_progress_handler(m_engine, stepsBetweenLooks, stopWhenOverdue, &m_watch);
}

int Connection::watchStatement(unsigned event, void *watch, void *statement, void *text)
{
    auto *watched = static_cast<StatementWatch *>(watch);
    // A trigger's part of a statement is announced as a comment; it is the same statement.
    if (event == SQLITE_TRACE_STMT && qstrncmp(static_cast<const char *>(text), "--", 2) == 0)
        return 0;
    if (event == SQLITE_TRACE_STMT)
        watched->running = static_cast<sqlite3_stmt *>(statement);
    watched->since.start();
    return 0;
}

int Connection::stopWhenOverdue(void *watch)
{
    auto *watched = static_cast<StatementWatch *>(watch);
    if (!watched->cuttable || watched->since.elapsed() < watched->limitMs)
        return 0;
    const char *text = watched->running ? sqlite3_sql(watched->running) : nullptr;
    watched->cutStatement = text ? QString::fromUtf8(text) : QString();
    watched->cutAfterMs = watched->limitMs;
    return 1;
}

// The statement names what it reads by the log's names in double quotes: a summary view is the
// one that may not end, a vehicle log is read only to its last row.
QString Connection::cutReason() const
{
    const QString seconds = secondsText(m_watch.cutAfterMs);
    for (const QString &vehicle : m_knownVehicles) {
        const QString view = core::LogNames::summaryOf(vehicle);
        if (m_watch.cutStatement.contains(core::LogNames::quoted(view)))
            return QStringLiteral("Die Abfrage \"%1\" endet nicht und wurde nach %2 abgebrochen.")
                .arg(view, seconds);
    }
    for (const QString &table : m_knownVehicles) {
        if (m_watch.cutStatement.contains(core::LogNames::quoted(table)))
            return QStringLiteral(
                       "Der Zugriff auf die Tabelle \"%1\" endet nicht und wurde nach %2 abgebrochen.")
                .arg(table, seconds);
    }
    return QStringLiteral("Eine Anweisung an die Datenbank endet nicht und wurde nach %1 abgebrochen.")
        .arg(seconds);
}

qint64 Connection::writeRow(const QString &what, const QString &sql, const QVariantList &values) const
{
    qint64 id = -1;
    write(what, [&](QSqlDatabase &db) {
        QSqlQuery statement(db);
        if (!statement.prepare(sql))
            throw failure(what, statement.lastError());
        for (const QVariant &value : values)
            statement.addBindValue(value);
        WriteSteps::reach(WriteSteps::Step::Statement);
        if (!statement.exec())
            throw failure(what, statement.lastError());
        if (statement.numRowsAffected() != 1)
            throw core::Failure(what + QStringLiteral("\r\nDer Eintrag wurde inzwischen gelöscht."));
        id = statement.lastInsertId().toLongLong();
    });
    return id;
}

core::Failure Connection::failure(const QString &what, int engineCode) const
{
    // The connection's own message names the cause ("no such column: rowid"); the code's general
    // text is all there is when the connection has none.
    const bool ownMessage = m_engine && (sqlite3_errcode(m_engine) & 0xff) == (engineCode & 0xff);
    const char *text = ownMessage ? sqlite3_errmsg(m_engine) : sqlite3_errstr(engineCode);
    return failure(what, QSqlError(QString(), QString::fromUtf8(text), QSqlError::StatementError,
                                   QString::number(engineCode)));
}

core::Failure Connection::failure(const QString &what, const QSqlError &error) const
{
    return core::Failure(QStringLiteral("%1\r\nDatei: %2\r\n%3").arg(what, m_path, reason(error)));
}

QString Connection::reason(const QSqlError &error) const
{
    // Only this opening's own watch stops a statement.
    if (wasCut(error))
        return cutReason();
    const int systemError = m_engine ? sqlite3_system_errno(m_engine) : 0;
    return reasonText(error, m_path, systemError);
}

bool Connection::wasCut(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == SQLITE_INTERRUPT;
}

void Connection::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs = milliseconds;
}

void Connection::setStatementLimit(int milliseconds)
{
    statementLimitMs = milliseconds;
}

} // namespace logstore
