// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the built tankverzehr-daten, read back the way a person would: its text through
// pdftotext, its first page as a picture through pdftoppm (poppler-utils).
#include "DataToolProcess.h"

#include "TestLog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QString dateForm = QStringLiteral("dd.MM.yyyy");

// Runs a poppler tool and gives its standard output.
QByteArray poppler(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return "missing " + tool.toUtf8();
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// The lines of the PDF's text, each with its runs of blanks made one.
QStringList textLines(const QString &pdf)
{
    QStringList lines;
    for (const QString &line :
         QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {"-layout", pdf, "-"})).split('\n'))
        lines << line.simplified();
    return lines;
}

// Records the rows for "Auto" and writes its report: the PDF's path.
QString reportOf(const TestLog &log, const QList<QStringList> &rows)
{
    log.record("Auto", rows);
    const QString pdf = log.filePath(QStringLiteral("Bericht.pdf"));
    return DataToolProcess::run({"bericht", "--ziel", pdf, "--log", log.path()}).exitCode == 0 ? pdf
                                                                                               : QString();
}

// The right edge of each word of the table per year, by its text where it first stands, as pdftotext -bbox
// places it.
QMap<QString, double> rightEdgesInYearTable(const QString &pdf)
{
    static const QRegularExpression word(
        QStringLiteral("xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    const QString html = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}));
    const qsizetype start = html.indexOf(QStringLiteral(">Jahr<"));
    QMap<QString, double> edges;
    for (auto match = word.globalMatch(html.mid(start, html.indexOf(QStringLiteral(">Die<"), start) - start));
         match.hasNext();) {
        const auto found = match.next();
        if (!edges.contains(found.captured(2))) // the page's footer may follow the table
            edges.insert(found.captured(2), found.captured(1).toDouble());
    }
    return edges;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void numbersAndPicture()
    {
        TestLog log;
        // Dated entries in two years and one whose date is no calendar day; totals 1300 km and 92 l.
        log.record("Auto", {{"10.12.2022", "1100", "77", "7"},
                            {"31.02.2023", "50", "4", "8"},
                            {"20.03.2023", "150", "11", "7,33"}});
        log.record("Motorrad", {{"01.05.2023", "180", "6,3", "3,5"}});
        const QString pdf = log.filePath(QStringLiteral("Bericht.pdf"));
        const auto result = DataToolProcess::run({"bericht", "--ziel", pdf, "--log", log.path()});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out,
                 QStringLiteral("Bericht für \"Auto\" geschrieben: \"%1\" (3 Einträge, davon 1 ohne gültiges "
                                "Kalenderdatum, im Bericht eigens aufgeführt).\n")
                     .arg(pdf));

        const QStringList lines = textLines(pdf);
        const QString today = QDate::currentDate().toString(dateForm);
        for (const QString &expected :
             {QStringLiteral("Verbrauchsbericht Auto"),
              QStringLiteral("Zeitraum: 10.12.2022 bis 20.03.2023 · 3 Einträge · erstellt am %1").arg(today),
              QStringLiteral("Gesamte Kilometer Gesamte Liter Durchschnittsverbrauch"),
              // As the overview shows them: 9200 / 1300 = 7,0769... cut to 7,07.
              QStringLiteral("1.300 km 92 l 7,07 l/100 km"),
              QStringLiteral("Jahr Tankungen Kilometer Liter Liter pro 100 km"),
              QStringLiteral("2022 1 1.100 77 7,00"), QStringLiteral("2023 1 150 11 7,33"),
              QStringLiteral("Beste Tankung: 7,00 l/100 km am 10.12.2022 (1.100 km, 77 l)"),
              QStringLiteral("Schlechteste Tankung: 7,33 l/100 km am 20.03.2023 (150 km, 11 l)"),
              QStringLiteral("Die letzten zwölf Monate"),
              QStringLiteral("Monat Tankungen Kilometer Liter Liter pro 100 km"),
              QStringLiteral("01.2023 0 – – –"), QStringLiteral("12.2022 1 1.100 77 7,00"),
              QStringLiteral("03.2023 1 150 11 7,33"), QStringLiteral("Einträge ohne gültiges Kalenderdatum"),
              QStringLiteral("2 31.02.2023 50 4 8")})
            QVERIFY2(lines.contains(expected),
                     qPrintable(expected + QStringLiteral("\n---\n") + lines.join('\n')));
        QVERIFY(!lines.join('\n').contains(QStringLiteral("180")));
        // The graph's time axis, a label for each month from the first fill-up's to the one after the last.
        QVERIFY(lines.contains(QStringLiteral("12.2022 01.2023 02.2023 03.2023 04.2023")));
        // The months table begins with the log, not twelve months before its last fill-up.
        QVERIFY(!lines.contains(QStringLiteral("11.2022 0 – – –")));

        const QString prefix = log.filePath(QStringLiteral("seite"));
        poppler(QStringLiteral("pdftoppm"), {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, prefix});
        const QImage page(prefix + QStringLiteral("-1.png"));
        // The moving average is drawn: its line is the one red on the page.
        int red = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
        }
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
    }

    void yearsOutsideTheChart_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("checkReason"); // pruefen's reason for the date, if any

        const QString before1900 = QStringLiteral("Geburtsjahr vor 1900 ist ungültig !! Der Bericht zeichnet "
                                                  "nur die Jahre 1900 bis 9999 und führt diesen Eintrag "
                                                  "eigens auf.");
        const QString stored = QStringLiteral("Zeitraum: 10.12.2022 bis 20.03.2023");
        // clang-format off
        QTest::newRow("year 1899") << "31.12.1899" << false << stored << before1900;
        QTest::newRow("first day drawn") << "01.01.1900" << true << "Zeitraum: 01.01.1900 bis 20.03.2023" << "";
        QTest::newRow("year 9999") << "31.12.9999" << true << "Zeitraum: 10.12.2022 bis 31.12.9999" << "Falsches Datum angegeben,Jahreszahl größer als aktuelles Datum !!";
        // clang-format on
    }

    void yearsOutsideTheChart()
    {
        QFETCH(QString, date);
        QFETCH(bool, drawn);
        QFETCH(QString, period);
        QFETCH(QString, checkReason);
        TestLog log;
        log.record(
            "Auto",
            {{"10.12.2022", "1100", "77", "7"}, {date, "50", "4", "8"}, {"20.03.2023", "150", "11", "7,33"}});
        const QString pdf = log.filePath(QStringLiteral("Bericht.pdf"));
        const auto result = DataToolProcess::run({"bericht", "--ziel", pdf, "--log", log.path()});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QCOMPARE(result.out,
                 QStringLiteral("Bericht für \"Auto\" geschrieben: \"%1\" (3 Einträge%2).\n")
                     .arg(pdf, drawn ? QString()
                                     : QStringLiteral(", davon 1 außerhalb der Jahre 1900 bis 9999, im "
                                                      "Bericht eigens aufgeführt")));

        // Drawn, the entry has a row of its year; else it is listed apart, still in the totals.
        const QStringList lines = textLines(pdf);
        const QString year = QString::number(QDate::fromString(date, dateForm).year());
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&period](const QString &line) { return line.startsWith(period + " · "); }),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("1.300 km 92 l 7,07 l/100 km")));
        QCOMPARE(lines.contains(year + QStringLiteral(" 1 50 4 8,00")), drawn);
        QCOMPARE(lines.contains(QStringLiteral("Einträge außerhalb der Jahre 1900 bis 9999")), !drawn);
        QCOMPARE(lines.contains(QStringLiteral("2 %1 50 4 8").arg(date)), !drawn);

        const auto check = DataToolProcess::run({"pruefen", "--log", log.path()});
        const QString dateLine = QStringLiteral("Auto, Eintrag 2, Feld \"Datum\", Wert \"%1\": ").arg(date);
        const QStringList found = check.out.split('\n').filter(dateLine);
        QCOMPARE(found, checkReason.isEmpty() ? QStringList() : QStringList{dateLine + checkReason});
    }

    void tablesOnTheComma()
    {
        TestLog log;
        // 2023: 1217 fill-ups of 1 km and 0,1 l; the other years one each, with other decimals.
        QList<QStringList> rows{{"10.12.2022", "1372", "100", "7,29"}};
        for (int i = 0; i < 1217; ++i)
            rows << QStringList{QDate(2023, 1, 1).addDays(i % 365).toString(dateForm), "1", "0,1", "10"};
        rows << QStringList{"05.05.2024", "2047,2", "155,25", "7,58"};
        const QString pdf = reportOf(log, rows);
        QVERIFY(!pdf.isEmpty());

        // Thousands points, and each column with one number of decimals.
        const QStringList lines = textLines(pdf);
        for (const QString &expected :
             {QStringLiteral("2022 1 1.372,0 100,00 7,28"), QStringLiteral("2023 1.217 1.217,0 121,70 10,00"),
              QStringLiteral("2024 1 2.047,2 155,25 7,58")})
            QVERIFY2(lines.contains(expected),
                     qPrintable(expected + QStringLiteral("\n---\n") + lines.join('\n')));
        // Right-aligned with as many decimals in every row: the comma stands at the same place.
        const QMap<QString, double> edges = rightEdgesInYearTable(pdf);
        for (const QStringList &column :
             {QStringList{"1", "1.217"}, QStringList{"1.372,0", "1.217,0", "2.047,2"},
              QStringList{"100,00", "121,70", "155,25"}, QStringList{"7,28", "10,00", "7,58"}}) {
            for (const QString &number : column)
                QVERIFY2(edges.contains(number) && qAbs(edges[number] - edges[column.first()]) < 0.5,
                         qPrintable(number));
        }
    }

    // A table of twelve rows is never split across two pages, wherever the tables before it end.
    void twelveRowsTogether_data()
    {
        QTest::addColumn<int>("years"); // of monthly fill-ups, a row each in the table per year

        for (const int years : {1, 2, 3, 4, 5, 6, 7, 8})
            QTest::addRow("years: %d", years) << years;
    }

    void twelveRowsTogether()
    {
        QFETCH(int, years);
        TestLog log;
        QList<QStringList> rows;
        const QDate last(2026, 11, 15);
        for (QDate day = last.addYears(-years).addMonths(1); day <= last; day = day.addMonths(1))
            rows << QStringList{day.toString(dateForm), "600", "42", "7"};
        const QString pdf = reportOf(log, rows);
        QVERIFY(!pdf.isEmpty());

        // Each month's row (not a label of the graph's axis) on the page of the table's title.
        const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}));
        const qsizetype title = text.indexOf(QStringLiteral("Die letzten zwölf Monate"));
        for (int month = 0; month < 12; ++month) {
            const QString label = last.addMonths(-month).toString(QStringLiteral("MM.yyyy"));
            const qsizetype row =
                text.indexOf(QRegularExpression("\n *" + label + " +1 +600 +42 +7,00\n"), title);
            QVERIFY2(title >= 0 && row > title && !text.mid(title, row - title).contains('\f'),
                     qPrintable(label));
        }
    }

    void intoDocumentsAndShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("userDirs"); // the desktop's user-dirs.dirs, if any
        QTest::addColumn<QString>("folder");

        // clang-format off
        QTest::newRow("no desktop folders, English") << "en_GB.UTF-8" << QByteArray() << "home/Documents/";
        QTest::newRow("no desktop folders, German") << "de_DE.UTF-8" << QByteArray() << "home/Dokumente/";
        QTest::newRow("the desktop's folder") << "de_DE.UTF-8" << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n") << "home/Papiere/";
        // clang-format on
    }

    void intoDocumentsAndShown()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, folder);
        TestLog log;
        QTemporaryDir desktop;
        // Stand-ins for the desktop's viewer and notifications that note what they were given.
        const QString bin = desktop.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        for (const QString &tool : {QStringLiteral("xdg-open"), QStringLiteral("notify-send")}) {
            const QString script = QDir(bin).filePath(tool);
            TestLog::writeFile(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.txt\"\n")
                                           .arg(desktop.filePath(tool))
                                           .toUtf8());
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), desktop.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), desktop.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("PATH"),
                           bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), language);
        if (!userDirs.isEmpty()) {
            QVERIFY(QDir().mkpath(desktop.filePath(QStringLiteral("config"))));
            TestLog::writeFile(desktop.filePath(QStringLiteral("config/user-dirs.dirs")), userDirs);
        }

        // A second report would take the next free name, as a second backup does.
        const QString pdf =
            desktop.filePath(folder) + QStringLiteral("Verbrauchsbericht-Motorrad-%1.pdf")
                                           .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        const auto result = DataToolProcess::run(
            {"bericht", "--fahrzeug", "Motorrad", "--anzeigen", "--benachrichtigen", "--log", log.path()},
            environment);
        QCOMPARE(result.exitCode, 0);
        // The report of a vehicle without entries says so.
        const QStringList lines = textLines(pdf);
        QVERIFY(lines.contains(QStringLiteral("Verbrauchsbericht Motorrad")));
        QVERIFY(lines.contains(QStringLiteral("Das Log \"Motorrad\" enthält keine Einträge.")));
        QTRY_COMPARE(TestLog::bytes(desktop.filePath(QStringLiteral("xdg-open.txt"))), pdf.toUtf8() + '\n');
        QTRY_VERIFY(
            TestLog::bytes(desktop.filePath(QStringLiteral("notify-send.txt"))).contains(pdf.toUtf8()));

        // No viewer for PDF files: xdg-open says so in English and with its exit code; the tool says it
        // in German and ends with 1, the report kept.
        TestLog::writeFile(QDir(bin).filePath(QStringLiteral("xdg-open")),
                           "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
        const auto refused =
            DataToolProcess::run({"bericht", "--anzeigen", "--log", log.path()}, environment);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("Kein Programm zum Anzeigen gefunden")),
                 qPrintable(refused.err));
    }
};

QTEST_GUILESS_MAIN(ReportTest)
#include "tst_report.moc"
