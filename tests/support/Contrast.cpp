// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrast.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <cmath>

namespace contrast {

namespace {

// From 1 (the same luminance) to 21 (black on white).
double ratio(const QColor &first, const QColor &second);

// Text needs 4.5:1 against its background.
constexpr double forText = 4.5;

// One text as the window painted it.
struct Painted {
    QString what; // the control's name, and the cell or column of a grid
    QColor text;
    QColor background;
    double ratio() const { return contrast::ratio(text, background); }
    QString describe() const;
};

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double ratio(const QColor &first, const QColor &second)
{
    const double a = luminance(first), b = luminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QString Painted::describe() const
{
    return QStringLiteral("%1: %2 on %3, %4:1")
        .arg(what, text.name(), background.name(), QString::number(ratio(), 'f', 2));
}

// A dark scheme as KDE's and GNOME's users get it through qt6ct with the Fusion style: light
// grey text on near-black, grey text when disabled, the disabled boxes' background the window's.
QPalette darkPalette()
{
    // Each role's colour, in the order of QPalette::ColorRole from WindowText to PlaceholderText.
    const QRgb colours[] = {0xfcfcfc, 0x292c30, 0x40454b, 0x363a3f,       0x17191b, 0x232629, 0xfcfcfc,
                            0xffffff, 0xfcfcfc, 0x141618, 0x202326,       0x000000, 0x3daee9, 0xfcfcfc,
                            0x1d99f3, 0x9b59b6, 0x1d1f22, 0 /* NoRole */, 0x292c30, 0xfcfcfc, 0xa1a9b1};
    static_assert(QPalette::PlaceholderText == 20);
    QPalette p(QColor(0x292c30), QColor(0x202326)); // the button's and the window's colour
    for (int role = 0; role <= QPalette::PlaceholderText; ++role)
        if (role != QPalette::NoRole)
            p.setColor(QPalette::ColorRole(role), QColor(colours[role]));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(110, 113, 117));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x202326));
    return p;
}

// In `area` (logical pixels of the window) of the picture: the commonest colour is the
// background. The text is the commonest colour among the pixels that stand out from it nearly as
// much as the one that stands out most: the cores of the glyphs, leaving out their smoothed edges.
Painted sample(const QImage &picture, const QRect &area, const QString &what)
{
    const qreal scale = picture.devicePixelRatio();
    const QRect pixels =
        QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale)
            .toAlignedRect()
            .intersected(picture.rect());
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000];
    const auto commonest = [&counts](const auto &counted) {
        QColor found;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (counted(QColor::fromRgb(it.key())) && it.value() > most) {
                most = it.value();
                found = QColor::fromRgb(it.key());
            }
        }
        return found;
    };
    Painted painted{what, {}, {}};
    painted.background = commonest([](const QColor &) { return true; });
    double most = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        most = qMax(most, ratio(QColor::fromRgb(it.key()), painted.background));
    const double core = 1 + (most - 1) * 0.75;
    painted.text = commonest([&](const QColor &colour) { return ratio(colour, painted.background) >= core; });
    return painted;
}

QRect inWindow(const QWidget *control, const QRect &area)
{
    return {control->mapTo(control->window(), area.topLeft()), area.size()};
}

// The texts of a grid: the visible cells, the column captions and the current row's selector.
void gridTexts(const QImage &picture, QTableView *grid, QList<Painted> &texts)
{
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    const auto add = [&](QWidget *area, const QRect &shown, const QString &what) {
        if (!shown.isEmpty())
            texts << sample(picture, inWindow(area, shown), grid->objectName() + what);
    };
    // A column's caption or a row's selector.
    const auto section = [&](const QHeaderView *header, int index, const QString &what) {
        const int at = header->sectionViewportPosition(index), size = header->sectionSize(index);
        const QRect rect = header->orientation() == Qt::Horizontal ? QRect(at, 0, size, header->height())
                                                                   : QRect(0, at, header->width(), size);
        add(header->viewport(), rect.adjusted(2, 2, -2, -2).intersected(header->viewport()->rect()), what);
    };
    for (int column = 0; column < model->columnCount(); ++column)
        section(grid->horizontalHeader(), column, QStringLiteral(" caption %1").arg(column));
    QWidget *cells = grid->viewport();
    const int firstRow = grid->rowAt(0);
    const int lastRow =
        grid->rowAt(cells->height() - 1) < 0 ? model->rowCount() - 1 : grid->rowAt(cells->height() - 1);
    for (int row = qMax(firstRow, 0); firstRow >= 0 && row <= lastRow; ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (!index.data().toString().isEmpty())
                add(cells, grid->visualRect(index).adjusted(1, 1, -2, -2).intersected(cells->rect()),
                    QStringLiteral(" cell %1,%2").arg(row).arg(column));
        }
    }
    const int current = grid->currentIndex().row();
    if (current >= 0 && grid->verticalHeader()->isVisible())
        section(grid->verticalHeader(), current, QStringLiteral(" selector %1").arg(current));
}

// Every text the window shows, as checkReadable describes it.
QList<Painted> paintedTexts(QWidget *window)
{
    const QImage picture = window->grab().toImage();
    QList<Painted> texts;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window) || control->window() != window)
            continue;
        const int frame = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control) + 1;
        QRect area;
        if (const auto *label = qobject_cast<QLabel *>(control)) {
            if (!label->text().isEmpty())
                area = label->contentsRect();
        } else if (const auto *box = qobject_cast<QLineEdit *>(control)) {
            if (!box->text().isEmpty())
                area = box->rect().adjusted(frame, frame, -frame, -frame);
        } else if (const auto *button = qobject_cast<QPushButton *>(control)) {
            if (button->isEnabled() && !button->text().isEmpty()) {
                const QString shown = QString(button->text()).remove(QLatin1Char('&'));
                area = QRect(QPoint(), button->fontMetrics().size(Qt::TextSingleLine, shown) + QSize(4, 4));
                area.moveCenter(button->rect().center());
            }
        } else if (auto *grid = qobject_cast<QTableView *>(control)) {
            gridTexts(picture, grid, texts);
        }
        if (!area.isEmpty())
            texts << sample(picture, inWindow(control, area), control->objectName());
    }
    return texts;
}

// What of `texts` falls below the contrast for text, described for a failing test.
QStringList tooFaint(const QList<Painted> &texts)
{
    QStringList faint;
    for (const Painted &painted : texts)
        if (painted.ratio() < forText)
            faint << painted.describe();
    return faint;
}

} // namespace

Scheme::Scheme(Kind kind)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(kind == Dark ? darkPalette() : QApplication::style()->standardPalette());
}

Scheme::~Scheme()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void Scheme::addRows()
{
    QTest::addColumn<Kind>("scheme");
    QTest::newRow("light") << Light;
    QTest::newRow("dark") << Dark;
}

void checkReadable(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TANKVERZEHR_TEST_OUTPUT");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(
            QStringLiteral("colours-%1-%2.png").arg(name, QLatin1String(QTest::currentDataTag()))));
    const QStringList faint = tooFaint(paintedTexts(window));
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

} // namespace contrast
