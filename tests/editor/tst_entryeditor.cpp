// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window driven as the user drives it: which entry each activation shows, and storing
// and deleting with the checks before them. What typing does to the consumption is the rule's own
// test and the end-to-end test's.
#include "Clock.h"
#include "EntryEditorWindow.h"
#include "LogReplacement.h"
#include "MessageRecorder.h"
#include "TestLog.h"
#include "User.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString emptyFields =
    QStringLiteral("Die Felder 'Datum' 'Getankte Liter' 'Literpreis'  müssen ausgefüllt werden !!");
// Stands for any message of a failed database step, whose wording comes from the log store.
const QString failure = QStringLiteral("<Fehler der Datenbank>");
// Datum, Gefahrene Kilometer, Getankte Liter, Verbrauch auf 100 km in Liter.
const QList<QStringList> carLog{{"01.01.2024", "500", "40", "8"},
                                {"15.02.2024", "600", "45", "7,5"},
                                {"03.03.2024", "650", "50", "7,6923"},
                                {"20.04.2024", "3", "40", "1333,33"},
                                {"01.05.2024", "180", "6,3", "3,5"}};
// The vehicle edited: not one of the shipped two, with blanks and an umlaut in its name.
const QString camper = ScratchLog::fourVehicles().at(3);

// One editor window over a log of its own, today fixed at 15.06.2024, every message recorded.
struct Fixture {
    TestLog log;
    MessageRecorder messages;
    std::optional<int> chosen;
    editor::EntryEditorWindow editor{[] { return camper; }, [this] { return chosen; }};

    Fixture()
    {
        core::Clock::setFixedToday(QDate(2024, 6, 15));
        log.addVehicles();
        log.record(camper, carLog);
    }
    ~Fixture() { core::Clock::setFixedToday(std::nullopt); }

    QLineEdit *box(const char *name) const { return editor.findChild<QLineEdit *>(QLatin1String(name)); }
    // The four boxes in the order the log keeps them.
    QStringList shown() const
    {
        return user::texts(&editor, {"date", "kilometres", "litres", "consumption"});
    }
    // Activates the editor on the car's entry at `position`; true once it shows it.
    bool open(int position)
    {
        chosen = position;
        return user::activate(&editor) && QTest::qWaitFor([&] { return shown() == carLog.at(position); });
    }
    void setTexts(const QStringList &texts) const
    {
        for (int i = 0; i < 4; ++i)
            box(std::array{"date", "kilometres", "litres", "consumption"}[i])->setText(texts.at(i));
    }
};

} // namespace

class EntryEditorTest : public QObject {
    Q_OBJECT
private slots:
    void activation_data()
    {
        QTest::addColumn<std::optional<int>>("position");
        QTest::addColumn<bool>("shown");         // false: the entry is not there and the editor goes away
        QTest::addColumn<QString>("typed");      // into the litres, before another window is activated
        QTest::addColumn<int>("next");           // the entry chosen when the editor is activated again
        QTest::addColumn<QString>("nextLitres"); // what the litres box shows then

        // Meanwhile another program changes every entry's litres to 77.
        QTest::newRow("typing kept on the same entry") << std::optional(2) << true << "9" << 2 << "509";
        QTest::newRow("another entry read afresh") << std::optional(4) << true << "9" << 3 << "77";
        QTest::newRow("nothing typed: read afresh") << std::optional(0) << true << "" << 0 << "77";
        QTest::newRow("one beyond the last") << std::optional(5) << false << "" << 0 << "";
        QTest::newRow("never chosen") << std::optional<int>() << false << "" << 0 << "";
    }

    void activation()
    {
        QFETCH(std::optional<int>, position);
        QFETCH(bool, shown);
        QFETCH(QString, typed);
        QFETCH(int, next);
        QFETCH(QString, nextLitres);

        Fixture f;
        f.chosen = position;
        f.editor.show();
        f.editor.activateWindow();
        if (!shown) {
            QTRY_COMPARE(f.messages.shown().size(), 1);
            QCOMPARE(f.messages.shown().first().prompt,
                     QStringLiteral("Der gewählte Eintrag ist nicht mehr vorhanden."));
            QTRY_VERIFY(!f.editor.isVisible());
            return;
        }
        QTRY_COMPARE(f.shown(), carLog.at(*position));
        QTest::keyClicks(f.box("consumption"), QStringLiteral("9")); // nobody types the consumption
        QCOMPARE(f.shown(), carLog.at(*position));
        f.box("litres")->setFocus();
        QTest::keyClicks(f.box("litres"), typed);
        QWidget other;
        QVERIFY(user::activate(&other));
        TestLog::query(f.log.path(),
                       QStringLiteral("UPDATE \"%1\" SET \"Getankte Liter\" = '77'").arg(camper));
        f.chosen = next;
        QVERIFY(user::activate(&f.editor));
        QTRY_COMPARE(f.box("litres")->text(), nextLitres);
        QCOMPARE(f.box("kilometres")->text(), carLog.at(next).at(1));
        // A store after hiding: the next showing reads the entry afresh, even the same one.
        QTest::mouseClick(f.editor.findChild<QPushButton *>(QStringLiteral("save")), Qt::LeftButton);
        QTRY_VERIFY(!f.editor.isVisible());
        QCOMPARE(f.log.rows(camper).at(next).at(2), nextLitres);
        TestLog::query(f.log.path(),
                       QStringLiteral("UPDATE \"%1\" SET \"Getankte Liter\" = '66'").arg(camper));
        QVERIFY(user::activate(&other));
        QVERIFY(user::activate(&f.editor));
        QTRY_COMPARE(f.box("litres")->text(), QStringLiteral("66"));
        QVERIFY(f.messages.shown().isEmpty());
    }

    void click_data()
    {
        // A button clicked, or "<key> <widget>": a key pressed in the widget that has the focus.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("texts"); // date, kilometres, litres, consumption before the click
        QTest::addColumn<QString>("damage");    // done to the log behind the editor's back first
        QTest::addColumn<QString>("message");   // empty: done without a word
        QTest::addColumn<QString>("focus");     // where the focus goes after the message

        const QStringList filled{"10.06.2024", "600", "42", "7"};
        const QString gone = QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"Weg\"").arg(camper);
        // clang-format off
        QTest::newRow("store") << "save" << filled << "" << "" << "";
        QTest::newRow("delete") << "delete" << filled << "" << "" << "";
        // A future date shows that the date is not checked when a field is empty.
        QTest::newRow("date empty") << "save" << QStringList{"", "600", "42", "7"} << "" << emptyFields << "date";
        QTest::newRow("consumption empty, kilometres there") << "save" << QStringList{"16.06.2024", "600", "42", ""} << "" << emptyFields << "litres";
        QTest::newRow("consumption empty, kilometres missing") << "save" << QStringList{"10.06.2024", "", "42", ""} << "" << emptyFields << "kilometres";
        QTest::newRow("blanks are no date") << "save" << QStringList{"          ", "600", "42", "7"} << "" << "Falsches Datum angegeben (Trennzeichen müssen Punkte sein) !!" << "date";
        QTest::newRow("letters pasted into kilometres") << "save" << QStringList{"10.06.2024", "zwölf", "42", "7"} << "" << failure << "";
        QTest::newRow("delete, log gone") << "delete" << filled << gone << failure << "";
        // Today's date in the date box and nothing else, stored only by "&Übernahme".
        QTest::newRow("double click in the date") << "dclick date" << filled << "" << "" << "";
        QTest::newRow("return in the kilometres") << "Return kilometres" << filled << "" << "" << "";
        // A focused button takes its own Return, not the window's main button.
        QTest::newRow("return on the focused delete button") << "Return delete" << filled << "" << "" << "";
        // clang-format on
    }

    void click()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, texts);
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        Fixture f;
        QVERIFY(f.open(2));
        f.setTexts(texts);
        if (action.startsWith(u"dclick")) {
            QTest::mouseDClick(f.box("date"), Qt::LeftButton);
            texts[0] = QStringLiteral("15.06.2024");
            QCOMPARE(f.shown(), texts);
            QVERIFY(f.messages.shown().isEmpty());
            QCOMPARE(f.log.rows(camper), carLog);
            action = QStringLiteral("save");
        }
        if (!damage.isEmpty())
            TestLog::query(f.log.path(), damage);
        const QStringList how = action.split(QLatin1Char(' '));
        QWidget *target = f.editor.findChild<QWidget *>(how.last());
        if (how.size() == 1) {
            QTest::mouseClick(target, Qt::LeftButton);
        } else {
            target->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), target);
        }
        if (how.size() > 1)
            QTest::keyClick(target, Qt::Key_Return);

        if (message.isEmpty()) {
            QVERIFY(f.messages.shown().isEmpty());
            QTRY_VERIFY(!f.editor.isVisible());
            QList<QStringList> expected = carLog;
            if (how.last() == u"delete")
                expected.removeAt(2);
            else
                expected[2] = texts;
            QCOMPARE(f.log.rows(camper), expected);
            return;
        }
        QCOMPARE(f.messages.shown().size(), 1);
        const toolkit::MessageBox::Shown box = f.messages.shown().first();
        const bool dateRefused = message != failure && message != emptyFields;
        QCOMPARE(box.title, dateRefused ? QStringLiteral("Datum n.i.O.") : QStringLiteral("Tankverzehr"));
        QVERIFY(message == failure ? !box.prompt.isEmpty() : box.prompt == message);
        QVERIFY(f.editor.isVisible());
        if (!focus.isEmpty())
            QCOMPARE(f.editor.focusWidget()->objectName(), focus);
        // Only a refused date empties its box; every other text stays as typed, and nothing is stored.
        if (dateRefused)
            texts[0].clear();
        QCOMPARE(f.shown(), texts);
        if (!damage.isEmpty())
            TestLog::query(f.log.path(), QStringLiteral("ALTER TABLE \"Weg\" RENAME TO \"%1\"").arg(camper));
        QCOMPARE(f.log.rows(camper), carLog);
    }

    void fileReplaced_data()
    {
        QTest::addColumn<LogReplacement>("how");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("typed"); // texts typed into the boxes before the file changed
        QTest::newRow("store typing, other log renamed over it")
            << LogReplacement::OtherLog << "save" << true;
        QTest::newRow("delete, deleted") << LogReplacement::Deleted << "delete" << false;
    }

    // The log file is replaced while the editor shows an entry: storing and deleting are refused
    // with a message, the boxes keep their texts, nothing is changed in any file. Coming back to
    // the editor keeps typing as always, and storing it is refused again.
    void fileReplaced()
    {
        QFETCH(LogReplacement, how);
        QFETCH(QString, button);
        QFETCH(bool, typed);
        Fixture f;
        QVERIFY(f.open(2));
        const QStringList texts = typed ? QStringList{"10.06.2024", "600", "42", "7"} : carLog.at(2);
        f.setTexts(texts);
        const QList<QStringList> otherRows{{"07.07.2024", "70", "7", "10"}};
        ScratchLog other;
        other.addVehicles();
        other.record(camper, otherRows);
        replaceLog(how, f.log.path(), other);

        QString refusal =
            QStringLiteral("%1\r\nDatei: %2\r\n%3\r\nDie Eingaben bleiben in den Feldern stehen.")
                .arg(button == u"save" ? QStringLiteral("Der Eintrag wurde nicht gespeichert.")
                                       : QStringLiteral("Der Eintrag wurde nicht gelöscht."),
                     f.log.path(), reasonShown(how));
        if (leavesLog(how))
            refusal +=
                QStringLiteral(" Um einen Eintrag der jetzigen Datei zu bearbeiten, schließen Sie dieses "
                               "Fenster und wählen Sie ihn in der Übersicht neu.");
        const auto unchanged = [&] { return !leavesLog(how) || f.log.rows(camper) == otherRows; };
        QPushButton *clicked = f.editor.findChild<QPushButton *>(button);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.shown().first().prompt, refusal);
        QVERIFY(f.editor.isVisible());
        QCOMPARE(f.shown(), texts);
        QVERIFY(unchanged());
        if (!typed)
            return;
        QWidget elsewhere;
        QVERIFY(user::activate(&elsewhere));
        QVERIFY(user::activate(&f.editor));
        QCOMPARE(f.shown(), texts);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QCOMPARE(f.messages.shown().size(), 2);
        QCOMPARE(f.messages.shown().last().prompt, refusal);
        QVERIFY(unchanged());
    }
};

QTEST_MAIN(EntryEditorTest)
#include "tst_entryeditor.moc"
