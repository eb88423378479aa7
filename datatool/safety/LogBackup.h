// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command "sichern": a consistent copy of the log made by the database engine (VACUUM INTO),
// also while the program has the log open, checked before it is given its name. Never
// overwrites a file.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace datatool {

namespace LogBackup {
// Beside the log: Verbrauch-JJJJ-MM-TT.mdb, and -2, -3 ... when that exists. A folder as
// target gets the same name inside it.
QString defaultTarget(const QString &logFile, const QString &folder, const QDate &day);

// Copies the log to target (which must not exist) and returns what was saved, in German.
// Throws core::Failure when the log cannot be read or the copy fails its check; no file is
// left at target then.
QString run(const QString &logFile, const QString &target);

struct Copy {
    QString fileName;
    QDateTime modified;
    qint64 size = 0;
    // "Verbrauch-2026-12-13.mdb  13.12.2026 15:53  24 KB"
    QString text() const;
};

// The backups beside the log, as defaultTarget names them, newest first.
QList<Copy> list(const QString &logFile);
} // namespace LogBackup

} // namespace datatool
