// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryEditorWindow.h"

#include "Activation.h"
#include "Clock.h"
#include "DataControl.h"
#include "DateCheck.h"
#include "Failure.h"
#include "FieldBoxes.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "Keys.h"
#include "LogNames.h"
#include "Look.h"
#include "MessageBox.h"
#include "ProgramDirectory.h"
#include "ScreenCentre.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using core::LogNames;
namespace Fonts = toolkit::Fonts;

namespace editor {

EntryEditorWindow::EntryEditorWindow(std::function<QString()> vehicle,
                                     std::function<std::optional<int>()> chosenEntry, QWidget *parent)
    : QWidget(parent), m_vehicle(std::move(vehicle)), m_chosenEntry(std::move(chosenEntry))
{
    setObjectName(QStringLiteral("entryEditor"));
    setWindowTitle(QStringLiteral("Bearbeiten"));
    // A tool window keeps the editor out of the task bar; the hints give it a plain fixed frame.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    createControls();
    toolkit::ScreenCentre::whenShown(this);
    toolkit::StrayAccessKeys::ignoreIn(this);

    connect(new toolkit::Activation(this), &toolkit::Activation::activated, this,
            &EntryEditorWindow::onActivated);
    connect(m_save, &QPushButton::clicked, this, &EntryEditorWindow::onSaveClicked);
    connect(m_delete, &QPushButton::clicked, this, &EntryEditorWindow::onDeleteClicked);
    m_date->installEventFilter(this);
    m_litres->installEventFilter(this);
    m_kilometres->installEventFilter(this);
    // Installed after the filters above, so that the Return that stores is not taken for typing.
    toolkit::DialogKeys::returnPresses(m_save, {m_date, m_litres, m_kilometres});
    toolkit::DialogKeys::escapeCloses(this);
}

void EntryEditorWindow::createControls()
{
    const toolkit::Form form(this);
    form.fixClientSize(3150, 1875);
    QLabel *litresLabel = form.label("litresLabel", QStringLiteral("Getankte Liter"), {120, 480, 1455, 255},
                                     Fonts::arial(8.25));
    QLabel *consumptionLabel =
        form.label("consumptionLabel", QStringLiteral("Verbrauch"), {120, 840, 975, 255}, Fonts::arial(8.25));
    form.label("dateLabel", QStringLiteral("Datum:"), {120, 120, 1335, 255}, Fonts::arial(8.25));
    const QFont textFont = Fonts::msSansSerif(8.25, Fonts::regular);
    m_date = form.textBox("date", {1680, 120, 1335, 285}, textFont);
    m_litres = form.textBox("litres", {1680, 480, 1335, 285}, textFont);
    m_consumption = form.textBox("consumption", {1680, 840, 1335, 285}, textFont);
    m_save = form.button("save", QStringLiteral("&Übernahme"), {120, 1560, 1455, 255}, Fonts::arial(8.25));
    m_delete = form.button("delete", QStringLiteral("&Löschen"), {1680, 1560, 1335, 255}, Fonts::arial(8.25));
    QLabel *kilometresLabel = form.label("kilometresLabel", QStringLiteral("Kilometer"),
                                         {120, 1200, 1215, 255}, Fonts::msSansSerif(8.25));
    m_kilometres = form.textBox("kilometres", {1680, 1200, 1335, 285}, textFont);

    for (QLabel *label : findChildren<QLabel *>())
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A screen reader names each box by its label; the date's label ends in a colon.
    m_date->setAccessibleName(LogNames::date());
    m_litres->setAccessibleName(litresLabel->text());
    m_consumption->setAccessibleName(consumptionLabel->text());
    m_kilometres->setAccessibleName(kilometresLabel->text());
    m_date->setToolTip(QStringLiteral("Doppelklick=Aktuelles Datum"));
    // The consumption follows from the litres and the kilometres; nobody types it, and the Tab
    // key passes it by. It stays enabled, so that its value is shown in the scheme's text colour
    // rather than a disabled grey, and a screen reader reads it as a box that cannot be changed.
    m_consumption->setReadOnly(true);
    m_consumption->setFocusPolicy(Qt::NoFocus);

    // The keyboard visits the kilometres last, after the two buttons.
    setTabOrder(m_date, m_litres);
    setTabOrder(m_litres, m_consumption);
    setTabOrder(m_consumption, m_save);
    setTabOrder(m_save, m_delete);
    setTabOrder(m_delete, m_kilometres);

    m_vehicleLog = new logstore::DataControl(this);
    m_boxes = new FieldBoxes(m_vehicleLog, this);
    m_boxes->bind(m_date, LogNames::date());
    m_boxes->bind(m_litres, LogNames::litres());
    m_boxes->bind(m_consumption, LogNames::consumption());
    m_boxes->bind(m_kilometres, LogNames::kilometres());
}

void EntryEditorWindow::onActivated()
{
    if (typingKept())
        return;
    // Whatever keeps the chosen entry from being shown must also keep the editor from storing
    // into some other entry: the window then goes away.
    bool shown = false;
    if (!toolkit::HandlerGuard::run([this, &shown] { shown = showChosenEntry(); })) {
        putAway();
        return;
    }
    if (!shown) {
        toolkit::MessageBox::show(QStringLiteral("Der gewählte Eintrag ist nicht mehr vorhanden."));
        putAway();
        return;
    }
    m_shownEntry = ShownEntry{m_vehicle(), *m_chosenEntry(), boxTexts()};
}

bool EntryEditorWindow::typingKept() const
{
    // Reading the entry again would throw the typing away without a word. The record set still
    // holds that entry's row, so storing later writes into it whatever others did meanwhile. A
    // new choice in the overview, or untouched boxes, read the log afresh.
    return m_shownEntry && m_shownEntry->vehicle == m_vehicle() &&
           std::optional(m_shownEntry->position) == m_chosenEntry() && m_shownEntry->texts != boxTexts();
}

QStringList EntryEditorWindow::boxTexts() const
{
    return {m_date->text(), m_litres->text(), m_consumption->text(), m_kilometres->text()};
}

void EntryEditorWindow::putAway()
{
    m_shownEntry.reset();
    hide();
}

bool EntryEditorWindow::showChosenEntry()
{
    m_vehicleLog->setDatabaseName(core::ProgramDirectory::logFile());
    m_vehicleLog->setRecordSource(m_vehicle());
    m_vehicleLog->refresh();
    const std::optional<int> position = m_chosenEntry();
    if (!position || *position < 0 || *position >= m_vehicleLog->recordCount())
        return false;
    m_vehicleLog->setAbsolutePosition(*position);
    return true;
}

void EntryEditorWindow::onSaveClicked()
{
    toolkit::HandlerGuard::run([this] {
        if (QLineEdit *empty = firstEmptyField()) {
            // Word for word as users have always seen it: it names a field the window does not have
            // and has two blanks before "müssen".
            toolkit::MessageBox::show(QStringLiteral(
                "Die Felder 'Datum' 'Getankte Liter' 'Literpreis'  müssen ausgefüllt werden !!"));
            empty->setFocus();
            return;
        }
        if (!dateAccepted())
            return;
        requireShownFile(QStringLiteral("Der Eintrag wurde nicht gespeichert."));
        m_vehicleLog->storeCurrent(m_boxes->texts());
        m_vehicleLog->refresh();
        putAway();
    });
}

void EntryEditorWindow::requireShownFile(const QString &notDone) const
{
    const std::optional<QString> change = m_vehicleLog->fileChange();
    if (!change)
        return;
    // The boxes keep what was typed (nothing reads the entry again), so the user can take it
    // over into the file now there; which entry of that file it belongs to, only the user knows.
    QString message = QStringLiteral("%1\r\nDatei: %2\r\n%3\r\nDie Eingaben bleiben in den Feldern stehen.")
                          .arg(notDone, m_vehicleLog->databaseName(), *change);
    if (QFileInfo(m_vehicleLog->databaseName()).isFile())
        message += QStringLiteral(" Um einen Eintrag der jetzigen Datei zu bearbeiten, schließen Sie dieses "
                                  "Fenster und wählen Sie ihn in der Übersicht neu.");
    throw core::Failure(message);
}

QLineEdit *EntryEditorWindow::firstEmptyField() const
{
    if (m_date->text().isEmpty())
        return m_date;
    if (m_litres->text().isEmpty())
        return m_litres;
    if (m_consumption->text().isEmpty()) {
        // The consumption cannot be typed; it follows from the kilometres and the litres.
        return m_kilometres->text().isEmpty() ? m_kilometres : m_litres;
    }
    return nullptr;
}

bool EntryEditorWindow::dateAccepted()
{
    const std::optional<QString> refusal = core::DateCheck::refusal(m_date->text(), core::Clock::todayText());
    if (!refusal)
        return true;
    toolkit::MessageBox::show(*refusal, QStringLiteral("Datum n.i.O."));
    m_date->clear();
    m_date->setFocus();
    return false;
}

void EntryEditorWindow::onDeleteClicked()
{
    toolkit::HandlerGuard::run([this] {
        requireShownFile(QStringLiteral("Der Eintrag wurde nicht gelöscht."));
        m_vehicleLog->deleteCurrent();
        putAway();
    });
}

bool EntryEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // As the date box's tooltip promises, a double-click puts today's date into it; nothing is
    // stored before "&Übernahme", and the box does not go on to select a word.
    if (watched == m_date && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_date->setText(core::Clock::todayText());
        return true;
    }
    if (watched == m_litres || watched == m_kilometres) {
        if (event->type() == QEvent::KeyPress) {
            m_keyPressedIn = watched;
        } else if (event->type() == QEvent::KeyRelease && m_keyPressedIn == watched) {
            if (watched == m_litres)
                onKeyReleased(m_litres, m_kilometres, core::LiveConsumption::Typed::Litres);
            else
                onKeyReleased(m_kilometres, m_litres, core::LiveConsumption::Typed::Kilometres);
        } else if (event->type() == QEvent::FocusOut) {
            m_keyPressedIn = nullptr;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EntryEditorWindow::onKeyReleased(QLineEdit *typed, QLineEdit *other, core::LiveConsumption::Typed which)
{
    toolkit::HandlerGuard::run([=, this] {
        const core::LiveConsumption::Outcome outcome = core::LiveConsumption::afterKeyRelease(
            which, typed->text(), other->text(), m_consumption->text());
        if (outcome.refused) {
            toolkit::MessageBox::show(QStringLiteral("Falsche Eingabe"));
            typed->clear();
            typed->setFocus();
            return;
        }
        m_consumption->setText(outcome.consumptionText);
    });
}

} // namespace editor
