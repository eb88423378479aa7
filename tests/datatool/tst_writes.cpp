// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data tool's writes in its own process, where a write can be made to fail as on a full disk:
// a file that cannot be written wholly is not reported as written and leaves nothing behind.
#include "CommandLine.h"
#include "DataTool.h"
#include "Failure.h"
#include "NewFile.h"
#include "OutputDevice.h"
#include "TestLog.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>

using namespace datatool;

class WritesTest : public QObject {
    Q_OBJECT
private slots:
    void failedWrite_data()
    {
        QTest::addColumn<QStringList>("arguments"); // the log and the target follow
        QTest::addColumn<qint64>("limit");          // bytes written before the disk is full
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        // clang-format off
        QTest::newRow("export, quota") << QStringList{"export"} << qint64(0) << EDQUOT << "Der Ihnen zugeteilte Speicherplatz ist aufgebraucht.";
        QTest::newRow("report, disk full midway") << QStringList{"bericht"} << qint64(5000) << ENOSPC << QStringLiteral("Der Datenträger ist voll.");
        QTest::newRow("report, input/output error") << QStringList{"bericht"} << qint64(4000) << EIO << QStringLiteral("Systemfehler %1.").arg(EIO);
        // clang-format on
    }

    void failedWrite()
    {
        QFETCH(QStringList, arguments);
        QFETCH(qint64, limit);
        QFETCH(int, error);
        QFETCH(QString, reason);
        TestLog log;
        log.appendMany(QStringLiteral("Auto"), 300);
        const QString target = log.filePath(QStringLiteral("Ausgabe"));
        const CommandLine line =
            CommandLine::parse(arguments + QStringList{"--log", log.path(), "--ziel", target});

        QFile nowhere(QStringLiteral("/dev/null"));
        QVERIFY(nowhere.open(QIODevice::WriteOnly));
        OutputDevice standardOutput(nowhere.handle(), QStringLiteral("Die Standardausgabe"));
        QString errText;
        QTextStream err(&errText);
        OutputDevice::setFault(limit, error);
        const auto restore = qScopeGuard([] { OutputDevice::setFault(-1, 0); });
        QCOMPARE(DataTool::run(line, standardOutput, err), int(DataTool::Failed));
        QCOMPARE(errText,
                 QStringLiteral("Die Datei \"%1\" lässt sich nicht schreiben. %2\n").arg(target, reason));
        // Neither the file nor its temporary is left.
        QCOMPARE(QDir(log.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Verbrauch.mdb"});
    }

    void commit_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("ending");    // what the file must end with
        QTest::addColumn<QByteArray>("appearing"); // another program's file under the target meanwhile
        QTest::addColumn<QString>("message");      // the failure's end; none for a file written

        // clang-format off
        QTest::newRow("ending after a line end") << QByteArray("%PDF-1.4\n1 0 obj\n%%EOF\n") << QByteArray("%%EOF") << QByteArray() << QString();
        QTest::newRow("ending missing") << QByteArray("%PDF-1.4\n1 0 obj\n") << QByteArray("%%EOF") << QByteArray() << "ist unvollständig geschrieben worden und wurde verworfen.";
        QTest::newRow("shorter than its ending") << QByteArray("%%") << QByteArray("%%EOF") << QByteArray() << "ist unvollständig geschrieben worden und wurde verworfen.";
        QTest::newRow("target appeared meanwhile") << QByteArray("a;b\r\n") << QByteArray() << QByteArray("fremd") << "gibt es inzwischen; sie wird nicht überschrieben.";
        // clang-format on
    }

    void commit()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, ending);
        QFETCH(QByteArray, appearing);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("neu.csv"));

        QString failure;
        {
            NewFile file(target);
            QCOMPARE(file.device().write(content), content.size());
            if (!appearing.isEmpty())
                TestLog::writeFile(target, appearing);
            try {
                file.commit(ending);
            } catch (const core::Failure &error) {
                failure = error.message();
            }
        }
        QVERIFY2(message.isEmpty() ? failure.isEmpty() : failure.endsWith(message), qPrintable(failure));
        // The file written or the other program's file is kept; no temporary file is left.
        const bool kept = message.isEmpty() || !appearing.isEmpty();
        QCOMPARE(TestLog::bytes(target), kept ? (appearing.isEmpty() ? content : appearing) : QByteArray());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 kept ? QStringList{"neu.csv"} : QStringList{});
    }
};

QTEST_MAIN(WritesTest)
#include "tst_writes.moc"
