// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the desktop entry and icon into fresh folders, as cmake --install does, and reads the
// entries back the way a desktop menu does: the commands they and the action start must be exactly
// the program and the data window in the chosen prefix, whatever characters the prefix holds.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The arguments of an Exec value (its string escapes already undone): quoted arguments with
// backslash escapes inside, plain arguments split at blanks, "%%" as a literal percent.
QStringList execArguments(const QString &exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (i + 1 < exec.size() && ((quoted && c == u'\\') || (c == u'%' && exec[i + 1] == u'%')))
            current += exec[++i];
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u' ' && !quoted && inArgument)
            arguments << std::exchange(current, QString());
        else if (c != u' ' || quoted)
            current += c;
        inArgument = (c != u' ' || quoted);
    }
    if (inArgument)
        arguments << current;
    return quoted ? QStringList() : arguments; // an unterminated quote makes the whole line invalid
}

// The keys of each group ("Desktop Entry", "Desktop Action bericht", ...) of a desktop entry file,
// each value with its string escapes undone: \s, \n, \t, \r and \\.
QMap<QString, QMap<QString, QString>> readEntry(const QString &path)
{
    const QHash<QChar, QChar> escapes{{u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}};
    QFile file(path);
    QMap<QString, QMap<QString, QString>> groups;
    QString group;
    for (const QString &line :
         QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'[') && line.endsWith(u']'))
            group = line.mid(1, line.size() - 2);
        else if (equals > 0)
            for (qsizetype i = equals + 1; i < line.size(); ++i) {
                const bool escape = line[i] == u'\\' && i + 1 < line.size();
                const QChar c = escape ? line[++i] : line[i];
                groups[group][line.left(equals)] += escape ? escapes.value(c, c) : c;
            }
    }
    return groups;
}

} // namespace

class DesktopEntryTest : public QObject {
    Q_OBJECT
private slots:
    void install_data()
    {
        QTest::addColumn<QString>("prefixName");
        QTest::addColumn<bool>("staged");

        // clang-format off
        QTest::newRow("blank and umlaut in prefix") << "Meine Übersicht" << false;
        QTest::newRow("quote, dollar, backquote and percent in prefix") << "a\"b$c`d 100%" << false;
        QTest::newRow("staged through DESTDIR") << "opt tankverzehr" << true;
        // clang-format on
    }

    void install()
    {
        QFETCH(QString, prefixName);
        QFETCH(bool, staged);

        QTemporaryDir dir;
        const QString prefix = dir.filePath(prefixName);
        const QString stage = staged ? dir.filePath(QStringLiteral("stage")) : QString(); // DESTDIR

        QProcess cmake;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), stage);
        cmake.setProcessEnvironment(environment);
        cmake.start(QStringLiteral(TANKVERZEHR_CMAKE),
                    {"--install", TANKVERZEHR_PACKAGING_BUILD, "--prefix", prefix, "--component", "desktop"});
        QVERIFY(cmake.waitForFinished(60000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());

        const QString applications = stage + prefix + QStringLiteral("/share/applications/");
        const QString program = prefix + QStringLiteral("/tankverzehr");
        const QString window = prefix + QStringLiteral("/tankverzehr-datenfenster");
        auto groups = readEntry(applications + QStringLiteral("tankverzehr.desktop"));
        auto windowGroups = readEntry(applications + QStringLiteral("tankverzehr-datenfenster.desktop"));
        QMap<QString, QString> &entry = groups[QStringLiteral("Desktop Entry")];
        QMap<QString, QString> &windowEntry = windowGroups[QStringLiteral("Desktop Entry")];
        // The keys the install computes; the others stand in the templates as they are.
        QCOMPARE((QStringList{entry["TryExec"], windowEntry["TryExec"], windowEntry["Name"]}),
                 (QStringList{program, window, "Tankverzehr - Daten"}));
        // The program's one action opens the data window beside it, which has an entry of its own.
        QMap<QString, QString> &data = groups[QStringLiteral("Desktop Action daten")];
        QCOMPARE(execArguments(entry["Exec"]) + QStringList{data["Name"]} + execArguments(data["Exec"]) +
                     execArguments(windowEntry["Exec"]),
                 (QStringList{program, "Daten sichern, prüfen, aus- und einlesen", window, window}));
        QCOMPARE(
            QImage(stage + prefix + QStringLiteral("/share/icons/hicolor/32x32/apps/tankverzehr.png")).size(),
            QSize(32, 32));
    }
};

QTEST_GUILESS_MAIN(DesktopEntryTest)
#include "tst_desktopentry.moc"
