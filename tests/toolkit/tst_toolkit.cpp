// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window services: real message boxes and what comes after them, and access keys. Today's
// date, the program directory, the failure guard and Qt's German texts are seen through the
// windows' tests and the end-to-end walk.
#include "Activation.h"
#include "Form.h"
#include "Keys.h"
#include "MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Icon = toolkit::MessageBox::Icon;
using toolkit::Activation;

// Once the next message box is shown, hands it to look and then closes it with its OK button.
static void closeNextBox(const std::function<void(QMessageBox *)> &look)
{
    QTimer::singleShot(5, [look] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->isModal())
            return closeNextBox(look);
        look(box);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

class ToolkitTest : public QObject {
    Q_OBJECT
private slots:
    void realMessageBox_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("information");
        QTest::addColumn<bool>("oneLineEach"); // false: a line wider than the screen is broken
        QTest::addColumn<QString>("shown");    // the text in the box
        // clang-format off
        const QString longLine = QStringLiteral("KIlometer- und Literangaben bestehen bekantlich nur aus Zahlen ODER ??");
        const QString markup = QStringLiteral("Die Datei \"/home/<b>ich</b>/Verbrauch.mdb\" ist schreibgeschützt.");
        const QString wide = QString(longLine + u' ').repeated(8);
        QTest::newRow("two long lines, information") << longLine + "\r\n   Also nochmal !!" << "Fehler" << true << true << longLine + "\n   Also nochmal !!";
        QTest::newRow("short, as typed, the program's title") << markup << "" << false << true << markup;
        QTest::newRow("a line wider than the screen") << wide << "" << false << false << wide;
        // clang-format on
    }

    void realMessageBox()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(bool, information);
        QFETCH(bool, oneLineEach);
        QFETCH(QString, shown);
        QString text;
        closeNextBox([&](QMessageBox *box) {
            text = box->text();
            QCOMPARE(box->windowTitle(), title.isEmpty() ? QStringLiteral("Tankverzehr") : title);
            QCOMPARE(box->icon(), information ? QMessageBox::Information : QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
            // Each line of the prompt is one line of the box, and no words are cut off.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            const QRect room = label->contentsRect();
            int longest = 0;
            for (const QString &line : box->text().split(QLatin1Char('\n')))
                longest = qMax(longest, label->fontMetrics().horizontalAdvance(line));
            QCOMPARE(room.width() >= longest, oneLineEach);
            QVERIFY(room.height() >=
                    label->fontMetrics().boundingRect(room, Qt::TextWordWrap, box->text()).height());
            // Room for the title beside a title bar's icon and buttons.
            QFont bold = box->font();
            bold.setBold(true);
            QVERIFY(box->width() >= QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100);
            // As wide as its text needs, and no wider than the screen.
            const double share = double(box->width()) / box->screen()->availableGeometry().width();
            QVERIFY(oneLineEach ? share < 1.0 : share <= 1.0);
        });
        toolkit::MessageBox::show(prompt, title, information ? Icon::Information : Icon::None);
        QCOMPARE(text, shown);
    }

    void closingMessageBoxIsNoActivation()
    {
        QWidget window;
        int activations = 0;
        connect(new Activation(&window), &Activation::activated, &window, [&] { ++activations; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(activations, 1);

        // The window system hands the focus back to the window after its box: that is not the user
        // coming back to it. (The offscreen platform does not hand it back by itself; the box does.)
        QString text;
        closeNextBox([&](QMessageBox *box) { text = box->text(); });
        toolkit::MessageBox::show(QStringLiteral("Hinweis"));
        QCOMPARE(text, QStringLiteral("Hinweis"));
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(activations, 1);

        // A window manager may activate another window of the program while a box is open and
        // again just after it closed: the window beneath the box gets the keys back all the same,
        // and that is no activation of either window. A key of the user's ends that first.
        QTest::keyClick(&window, Qt::Key_Shift);
        QWidget other;
        int otherActivations = 0;
        connect(new Activation(&other), &Activation::activated, &other, [&] { ++otherActivations; });
        other.show();
        other.activateWindow();
        QTRY_COMPARE(otherActivations, 1);
        window.activateWindow();
        QTRY_COMPARE(activations, 2);
        bool askedAgain = false;
        toolkit::MessageBox::setSink([&](const toolkit::MessageBox::Shown &) {
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QTimer::singleShot(50, &other, [&] {
                other.activateWindow();
                askedAgain = true;
            });
        });
        toolkit::MessageBox::show(QStringLiteral("Hinweis"));
        toolkit::MessageBox::setSink({});
        QTRY_VERIFY(askedAgain);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(activations, 2);
        QCOMPARE(otherActivations, 1);

        // Coming back from another window of the program is, once the box has gone and the user
        // has pressed a key.
        QTest::keyClick(&window, Qt::Key_Shift);
        other.activateWindow();
        QTRY_COMPARE(otherActivations, 2);
        window.activateWindow();
        QTRY_COMPARE(activations, 3);
    }

    void accessKey_data()
    {
        QTest::addColumn<bool>("late");            // the keys reach the window before Qt makes it active
        QTest::addColumn<QString>("otherCaption"); // a second button beside "&Übernahme"
        QTest::addColumn<bool>("enabled");         // "&Übernahme" can be pressed
        QTest::addColumn<int>("key");              // pressed with Alt
        QTest::addColumn<int>("clicks");           // of "&Übernahme"
        for (const bool late : {false, true}) {
            const char *when = late ? ", late" : "";
            QTest::addRow("its key%s", when) << late << "&Löschen" << true << int(Qt::Key_Udiaeresis) << 1;
            QTest::addRow("disabled%s", when) << late << "&Löschen" << false << int(Qt::Key_Udiaeresis) << 0;
            // A key two buttons share only takes the keys to the first, as Qt does.
            QTest::addRow("shared key%s", when)
                << late << "&Übersicht" << true << int(Qt::Key_Udiaeresis) << 0;
            QTest::addRow("no button's key%s", when) << late << "&Löschen" << true << int(Qt::Key_Q) << 0;
        }
    }

    // A button's access key clicks it at once, also when the keys come back to its window before Qt
    // has made it the active window again, as after a message box under Wine; nothing is typed.
    void accessKey()
    {
        QFETCH(bool, late);
        QFETCH(QString, otherCaption);
        QFETCH(bool, enabled);
        QFETCH(int, key);
        QFETCH(int, clicks);
        QWidget window;
        const toolkit::Form form(&window);
        auto *save = form.button("save", QStringLiteral("&Übernahme"), {0, 0, 1400, 400}, window.font());
        form.button("other", otherCaption, {1500, 0, 1400, 400}, window.font());
        auto *box = new QLineEdit(&window);
        box->setGeometry(0, 30, 100, 20);
        save->setEnabled(enabled);
        toolkit::StrayAccessKeys::ignoreIn(&window);
        QList<bool> downAtClicks; // each click comes once the button is up again
        connect(save, &QPushButton::clicked, &window, [&] { downAtClicks << save->isDown(); });
        QWidget elsewhere;
        window.show();
        box->setFocus();
        if (late) {
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QCOMPARE(QApplication::activeWindow(), &elsewhere);
        } else {
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }

        QTest::keyClick(box, Qt::Key(key), Qt::AltModifier);
        // Pressed while the key is dealt with; the click follows at once, with no timer to wait for.
        QCOMPARE(save->isDown(), !late && clicks > 0);
        QTRY_COMPARE(downAtClicks.size(), clicks);
        QCoreApplication::processEvents();
        QCOMPARE(downAtClicks, QList<bool>(clicks, false));
        QCOMPARE(save->hasFocus(), !late && key == Qt::Key_Udiaeresis && otherCaption.startsWith(u"&Ü"));
        QCOMPARE(box->text(), QString());
    }
};

QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
