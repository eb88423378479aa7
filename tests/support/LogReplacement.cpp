// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogReplacement.h"

#include "ScratchLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

// For OtherLog the other log's file is renamed over the path and nothing is removed; Folder and
// Deleted both remove the log first, and Folder then makes the folder.
void replaceLog(LogReplacement how, const QString &path, const ScratchLog &other)
{
    // Throws std::runtime_error with the step's name, so a test stops at a half-made replacement.
    const auto require = [](bool done, const char *step) {
        if (!done)
            throw std::runtime_error(step);
    };
    if (how == LogReplacement::OtherLog) {
        // rename() replaces the file in one step, as mv does; QFile::rename would refuse.
        require(std::rename(QFile::encodeName(other.path()).constData(),
                            QFile::encodeName(path).constData()) == 0,
                "rename over the log");
        return;
    }
    require(QFile::remove(path), "remove the log");
    if (how == LogReplacement::Folder)
        require(QDir().mkdir(path), "make a folder");
}

void restoreLog(const QString &path, const ScratchLog &other)
{
    // Removal results go unchecked, as the path may already be empty; only the rename must
    // succeed.
    if (QFileInfo(path).isDir())
        QDir().rmdir(path);
    else
        QFile::remove(path);
    if (std::rename(QFile::encodeName(other.path()).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error("restore the log");
}
