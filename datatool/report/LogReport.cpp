// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogReport.h"

#include "NewFile.h"
#include "ReportData.h"
#include "ReportPainter.h"

#include "Connection.h"
#include "MessageText.h"

#include <QDir>

namespace datatool {

// Takes the ISO form of day so that the names sort by date, and lets NewFile::firstFree find the
// first name not yet taken in folder.
QString LogReport::defaultTarget(const QString &table, const QString &folder, const QDate &day)
{
    return NewFile::firstFree(
        QDir(folder).filePath(
            QStringLiteral("Verbrauchsbericht-%1-%2").arg(table, day.toString(QStringLiteral("yyyy-MM-dd")))),
        QStringLiteral(".pdf"));
}

// Has two stages, each in its own scope: the log is read and its connection dropped before the
// file is made, and the painter is done with the file before commit checks it.
QString LogReport::run(const QString &logFile, const QString &table, const QString &target,
                       const QString &todayText)
{
    ReportData data;
    {
        const logstore::Connection connection(logFile);
        data = ReportData::read(connection, table);
    }
    NewFile file(target);
    {
        ReportPainter painter(file.device(), todayText);
        painter.paint(data);
    }
    // The writer does not tell of a failed write; the file is checked down to its closing mark.
    file.commit("%%EOF");
    // The parenthesis opened here is closed by the final return, after the entries that are kept
    // apart have been added.
    QString message = QStringLiteral("Bericht für \"%1\" geschrieben: \"%2\" (%3")
                          .arg(table, file.target(), core::MessageText::entries(data.entries));
    QStringList apart;
    if (!data.undated.isEmpty())
        apart << QStringLiteral("%1 ohne gültiges Kalenderdatum").arg(data.undated.size());
    // These dates are valid, but they lie outside the years the chart can draw.
    if (!data.outsideDrawable.isEmpty())
        apart << QStringLiteral("%1 außerhalb der Jahre %2 bis %3")
                     .arg(data.outsideDrawable.size())
                     .arg(ReportData::firstDrawable().year())
                     .arg(ReportData::lastDrawable().year());
    if (!apart.isEmpty())
        message += QStringLiteral(", davon %1, im Bericht eigens aufgeführt")
                       .arg(apart.join(QStringLiteral(" und ")));
    return message + QStringLiteral(").");
}

} // namespace datatool
