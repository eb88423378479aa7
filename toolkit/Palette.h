// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Colours a control sets for itself. A colour of its own never comes alone: the control also
// holds the background that colour was chosen for, so that no desktop colour scheme (a dark
// one, a high-contrast one) puts the fixed colour on a background of its own choosing. What a
// window leaves uncoloured follows the desktop's scheme, whose pairs are readable together.
#pragma once

#include <QColor>

class QAbstractItemView;
class QWidget;

namespace toolkit {

class Palette {
public:
    // The control's text (and the single-line border a label draws in its text colour) in `text`
    // on its own filled `background`, alike whether its window is active or not and whether the
    // control is enabled or not.
    static void setColours(QWidget *control, const QColor &text, const QColor &background);
    // The cells of a grid: their text on their background, and a selected row's text on its
    // background. The grid's headers and scroll bars keep the desktop's colours.
    static void setCellColours(QAbstractItemView *grid, const QColor &text, const QColor &background,
                               const QColor &selectedText, const QColor &selectedBackground);
};

} // namespace toolkit
