// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows look: their layout unit (twips), their fonts, the colours a control sets for
// itself and the program's window icon.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QWidget;

namespace toolkit {

// Positions and sizes of controls are laid out in twips (1/1440 inch). At 96 logical dots per
// inch that is 15 twips to a pixel; Qt's high-DPI scaling takes it from there.
namespace Twips {

constexpr int perPixel = 15;
int toPixels(int twips);
QRect rect(const QRect &twips);

} // namespace Twips

// Fonts by name, point size and weight. The windows are designed for "Arial" and "MS Sans
// Serif"; where the system lacks them, a metric-compatible sans takes their place so that
// the captions still fit their controls.
namespace Fonts {

constexpr int bold = 700;
constexpr int regular = 400;
QFont font(const QString &family, qreal pointSize, int weight);
inline QFont arial(qreal pointSize, int weight = bold)
{
    return font(QStringLiteral("Arial"), pointSize, weight);
}
inline QFont msSansSerif(qreal pointSize, int weight = bold)
{
    return font(QStringLiteral("MS Sans Serif"), pointSize, weight);
}

} // namespace Fonts

// Colours a control sets for itself. A colour of its own never comes alone: the control also
// holds the background that colour was chosen for, so that no desktop colour scheme (a dark
// one, a high-contrast one) puts the fixed colour on a background of its own choosing. What a
// window leaves uncoloured follows the desktop's scheme, whose pairs are readable together.
namespace Palette {

// The control's text (and the single-line border a label draws in its text colour) in `text`
// on its own filled `background`, alike whether its window is active or not and whether the
// control is enabled or not.
void setColours(QWidget *control, const QColor &text, const QColor &background);
// The cells of a grid: their text on their background, and a selected row's text on its
// background. The grid's headers and scroll bars keep the desktop's colours.
void setCellColours(QAbstractItemView *grid, const QColor &text, const QColor &background,
                    const QColor &selectedText, const QColor &selectedBackground);

} // namespace Palette

// The program's window icon, a 32 x 32 picture in 16 colours shared by the main window and
// the overview.
namespace WindowIcon {

QIcon icon();

} // namespace WindowIcon

} // namespace toolkit
