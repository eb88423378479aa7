// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The log file put aside for something else while the program holds it open, as restoring a
// backup, a file manager or another program does: the path comes to name another log, a folder
// or nothing.
#pragma once

#include <QMetaType>
#include <QString>

class ScratchLog;

enum class LogReplacement {
    OtherLog, // another log renamed over it
    Folder,   // the file removed, a folder of that name made
    Deleted,  // the file removed
};

// Replaces the log at `path`; `other` is the other log the replacement moves there. Throws
// std::runtime_error when the file system refuses a step.
void replaceLog(LogReplacement how, const QString &path, const ScratchLog &other);

// Puts the log `other` at `path` in place of whatever lies there (a file, a folder), as a
// backup is restored after the log was lost.
void restoreLog(const QString &path, const ScratchLog &other);

// Whether the path names a log after the replacement.
inline bool leavesLog(LogReplacement how)
{
    return how == LogReplacement::OtherLog;
}

// The reason a refused store or delete gives for the replacement.
inline QString reasonShown(LogReplacement how)
{
    if (how == LogReplacement::Folder)
        return QStringLiteral("Die Datei ist nicht mehr vorhanden; an ihrer Stelle liegt ein Ordner.");
    return leavesLog(how)
               ? QStringLiteral("Die Datei wurde durch eine andere ersetzt, seit sie gelesen wurde.")
               : QStringLiteral("Die Datei ist nicht mehr vorhanden.");
}
