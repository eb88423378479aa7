// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OverviewWindow.h"

#include "Activation.h"
#include "Consumption.h"
#include "DataControl.h"
#include "Failure.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "Keys.h"
#include "LogGrid.h"
#include "LogNames.h"
#include "Look.h"
#include "ProgramDirectory.h"
#include "ScreenCentre.h"

#include <QLabel>
#include <QPushButton>

using core::LogNames;
namespace Fonts = toolkit::Fonts;

namespace overview {

namespace {

const QColor blue(0, 0, 255);
const QColor paleYellow(255, 255, 192);
// The light grey of a window on Windows, which the blue vehicle name was chosen to stand on.
const QColor windowGrey(240, 240, 240);

QFont valueFont()
{
    return Fonts::arial(12);
}

QFont vehicleNameFont()
{
    return Fonts::arial(27.75);
}

// The smallest size a value is shrunk to, as a share of its own size.
constexpr double smallestShare = 0.6;

// A screen reader names a value field by its heading and reads its value as the description. A
// total of many digits (entries with many decimals) is drawn smaller rather than cut off at both
// edges of its box; one that does not fit even so ends in an ellipsis, its tooltip showing it whole.
void showValue(QLabel *field, const QString &text)
{
    field->setAccessibleDescription(text);
    const int room = field->contentsRect().width() - 2 * field->fontMetrics().averageCharWidth() / 2;
    QFont font = valueFont();
    const double smallest = font.pointSizeF() * smallestShare;
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() - 0.5 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    field->setFont(font);
    const QFontMetrics metrics(font);
    const bool fits = metrics.horizontalAdvance(text) <= room;
    field->setText(fits ? text : metrics.elidedText(text, Qt::ElideRight, room));
    field->setToolTip(fits ? QString() : text);
}

// A long vehicle name is drawn smaller, down to a third of the heading's size, rather than
// wrapped below the label's one line; one that does not fit even so ends in an ellipsis.
void showVehicleName(QLabel *label, const QString &name)
{
    const int room = label->contentsRect().width();
    QFont font = vehicleNameFont();
    const double smallest = font.pointSizeF() / 3;
    while (QFontMetrics(font).horizontalAdvance(name) > room && font.pointSizeF() - 0.5 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    const QFontMetrics metrics(font);
    const bool fits = metrics.horizontalAdvance(name) <= room;
    label->setText(fits ? name : metrics.elidedText(name, Qt::ElideRight, room));
    label->setToolTip(fits ? QString() : name);
    label->setAccessibleName(name);
}

} // namespace

OverviewWindow::OverviewWindow(std::function<QString()> vehicle, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_vehicle(std::move(vehicle))
{
    // A plain window beside the main window, not a tool window: GNOME's, KDE's and Xfce's window
    // managers keep a tool window above every window of the program, and the overview, larger and
    // centred, would bury the main window for good. As a plain window it goes behind the main
    // window when that is brought forward, comes back with "&Übersicht", a click or its task-bar
    // entry. It has a minimise button because GNOME's window manager minimises no window without
    // one, while the others minimise any: so minimising is the same everywhere, and it takes the
    // editor along, which stays above the overview (see the main window).
    setObjectName(QStringLiteral("overview"));
    setWindowTitle(QStringLiteral("Übersicht"));
    setWindowIcon(toolkit::WindowIcon::icon());
    createControls();
    toolkit::ScreenCentre::whenShown(this);

    connect(new toolkit::Activation(this), &toolkit::Activation::activated, this,
            &OverviewWindow::onActivated);
    connect(m_edit, &QPushButton::clicked, this, &OverviewWindow::onEditClicked);
    connect(m_grid, &LogGrid::rowsSelected, this, &OverviewWindow::onRowsSelected);
    toolkit::DialogKeys::escapeCloses(this);
}

void OverviewWindow::createControls()
{
    const toolkit::Form form(this);
    form.fixClientSize(7335, 5385);

    m_vehicleLog = new logstore::DataControl(this);
    m_grid = new LogGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDataControl(m_vehicleLog);
    m_grid->setGeometry(toolkit::Twips::rect({120, 960, 6975, 2775}));

    m_vehicleName = form.label("vehicleName", QString(), {120, 240, 6975, 615}, vehicleNameFont());
    toolkit::Palette::setColours(m_vehicleName, blue, windowGrey);
    QLabel *kilometresHeading = form.label("kilometresHeading", QStringLiteral("Gesamte Kilometer"),
                                           {240, 3840, 1695, 495}, Fonts::msSansSerif(9.75));
    QLabel *litresHeading = form.label("litresHeading", QStringLiteral("Gesamte Liter"),
                                       {2880, 3840, 1815, 495}, Fonts::arial(9.75));
    QLabel *averageHeading = form.label("averageHeading", QStringLiteral("Durchschnitts- verbrauch"),
                                        {5520, 3840, 1575, 495}, Fonts::arial(9.75));
    // The value fields stay empty until their values are read.
    m_totalLitres = form.label("totalLitres", QString(), {2880, 4440, 1815, 375}, valueFont());
    m_average = form.label("average", QString(), {5520, 4440, 1575, 375}, valueFont());
    m_totalKilometres = form.label("totalKilometres", QString(), {240, 4440, 1695, 375}, valueFont());
    m_edit = form.button("edit", QStringLiteral("Bearbeiten"), {240, 4920, 6855, 375}, Fonts::arial(14.25));
    m_edit->setEnabled(false);

    for (QLabel *heading : {m_vehicleName, kilometresHeading, litresHeading, averageHeading}) {
        heading->setWordWrap(true);
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The values: blue on pale yellow in a single-line border; a screen reader names each by the
    // heading above it.
    const QList<std::pair<QLabel *, QLabel *>> values{
        {m_totalKilometres, kilometresHeading}, {m_totalLitres, litresHeading}, {m_average, averageHeading}};
    for (const auto &[value, heading] : values) {
        value->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        value->setLineWidth(1);
        toolkit::Palette::setColours(value, blue, paleYellow);
        value->setAccessibleName(heading->text());
    }
    m_grid->setAccessibleName(QStringLiteral("Einträge"));

    setTabOrder(m_grid, m_edit);
    m_grid->setFocus();
}

void OverviewWindow::onActivated()
{
    // The vehicle is named before anything is read, so that a failing read still says whose log
    // it is. Reads the totals, then the log; a failing step ends the reading, and its message
    // says why. The values are emptied first, so that what the reading did not reach stays
    // empty rather than showing a value read earlier, perhaps from another vehicle's log.
    showVehicleName(m_vehicleName, m_vehicle());
    for (QLabel *value : {m_totalKilometres, m_totalLitres, m_average})
        showValue(value, QString());
    toolkit::HandlerGuard::run([this] {
        const QString logFile = core::ProgramDirectory::logFile();
        m_vehicleLog->setDatabaseName(logFile);
        m_vehicleLog->setRecordSource(LogNames::summaryOf(m_vehicle()));
        // While the data control holds the totals the grid lists nothing; it shows the log again
        // once the log has been read.
        m_grid->detach();
        m_vehicleLog->refresh();
        // The average is worked out from the totals as they are shown, in full.
        const QString kilometres = m_vehicleLog->field(0);
        showValue(m_totalKilometres, kilometres);
        const QString litres = m_vehicleLog->field(1);
        showValue(m_totalLitres, litres);
        showValue(m_average, core::Consumption::average(litres, kilometres));
        m_vehicleLog->setRecordSource(m_vehicle());
        m_vehicleLog->refresh();
        m_grid->attach();
    });
}

void OverviewWindow::onEditClicked()
{
    toolkit::HandlerGuard::run([this] {
        const int position = m_vehicleLog->absolutePosition();
        // An emptied log can leave the button enabled with no row to open.
        if (position < 0)
            throw core::Failure(
                QStringLiteral("Die Liste enthält keinen Eintrag, der bearbeitet werden kann."));
        m_chosenEntry = position;
        emit editRequested();
        m_edit->setEnabled(false);
    });
}

void OverviewWindow::onRowsSelected()
{
    m_edit->setEnabled(true);
}

} // namespace overview
