// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogBackup.h"

#include "LogCheck.h"
#include "NewFile.h"

#include "Connection.h"
#include "Failure.h"
#include "ShortDate.h"
#include "ShownNumber.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace datatool {

QString LogBackup::defaultTarget(const QString &logFile, const QString &folder, const QDate &day)
{
    const QFileInfo log(logFile);
    // An empty folder means beside the log. completeBaseName keeps everything before the last dot,
    // so "Verbrauch.alt.mdb" gives "Verbrauch.alt".
    const QDir dir(folder.isEmpty() ? log.absolutePath() : folder);
    return NewFile::firstFree(
        dir.filePath(log.completeBaseName() + QLatin1Char('-') + day.toString(QStringLiteral("yyyy-MM-dd"))),
        QStringLiteral(".mdb"));
}

QString LogBackup::run(const QString &logFile, const QString &target)
{
    const logstore::Connection log(logFile);
    NewFile copy(target);
    // The copy is written under this temporary path. It gets the target name only at commit(),
    // after the check passed.
    const QString temporary = copy.temporaryPath();
    {
        // One read of the whole file in a single transaction: what the program commits meanwhile
        // is either wholly in the copy or not at all.
        QSqlQuery vacuum(log.database());
        // The file name is bound as a parameter rather than pasted into the statement, so quotes
        // in the path need no escaping.
        if (!vacuum.prepare(QStringLiteral("VACUUM INTO ?")))
            throw log.failure(QStringLiteral("Das Log kann nicht gesichert werden."), vacuum.lastError());
        vacuum.addBindValue(temporary);
        if (!vacuum.exec())
            throw log.failure(QStringLiteral("Das Log kann nicht gesichert werden."), vacuum.lastError());
    }
    QString counts;
    {
        // The check opens the copy in its own scope, so this connection is closed before commit()
        // gives the file its name.
        const logstore::Connection check(temporary);
        QStringList problems;
        const qint64 found =
            LogCheck::structure(check, [&problems](const QString &problem) { problems << problem; });
        // Any structural problem rejects the copy, and all problems are reported, one per line.
        if (found > 0)
            throw core::Failure(QStringLiteral("Die Sicherung hat die Prüfung nicht bestanden und wurde "
                                               "verworfen:\n%1")
                                    .arg(problems.join(QLatin1Char('\n'))));
        // The entry counts of the checked copy go into the returned message.
        counts = LogCheck::entryCounts(check);
    }
    copy.commit();
    return QStringLiteral("Gesichert nach \"%1\" und geprüft: %2.").arg(copy.target(), counts);
}

QString LogBackup::Copy::text() const
{
    // Kilobytes rounded up, so that no backup shows as 0 KB.
    return QStringLiteral("%1  %2 %3  %4 KB")
        .arg(fileName, core::ShortDate::text(modified.date()),
             modified.time().toString(QStringLiteral("HH:mm")),
             core::ShownNumber::count((size + 1023) / 1024));
}

QList<LogBackup::Copy> LogBackup::list(const QString &logFile)
{
    const QFileInfo log(logFile);
    // The log's base name is escaped so its dots and other signs match literally. The optional
    // "-n" covers the numbered names defaultTarget gives.
    const QRegularExpression backupName(QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}(-\\d+)?\\.mdb$")
                                            .arg(QRegularExpression::escape(log.completeBaseName())));
    QList<Copy> copies;
    // Only the log's own folder is searched, so backups written to another folder are not listed.
    const QFileInfoList files = QDir(log.absolutePath()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (backupName.match(file.fileName()).hasMatch())
            copies.append(Copy{file.fileName(), file.lastModified(), file.size()});
    }
    // Newest first; backups of the same second by name, the later number first.
    std::stable_sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) {
        // Newer modification time first.
        if (a.modified != b.modified)
            return a.modified > b.modified;
        // Same second: the longer name first, so "-10" comes before "-9" and a numbered copy
        // before the plain one. Names of equal length are ordered downward.
        return a.fileName.size() != b.fileName.size() ? a.fileName.size() > b.fileName.size()
                                                      : a.fileName > b.fileName;
    });
    return copies;
}

} // namespace datatool
