// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include <QAbstractItemView>
#include <QPalette>
#include <QWidget>

namespace toolkit {

namespace {

// Setting a role without a colour group sets it for every group: active, inactive and disabled.
void setRoles(QPalette &palette, std::initializer_list<QPalette::ColorRole> roles, const QColor &colour)
{
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
}

} // namespace

void Palette::setColours(QWidget *control, const QColor &text, const QColor &background)
{
    // Labels draw their text in WindowText on Window, text boxes in Text on Base, buttons in
    // ButtonText on Button: whichever kind of control it is, the pair holds.
    QPalette p = control->palette();
    setRoles(p, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, text);
    setRoles(p, {QPalette::Window, QPalette::Base, QPalette::Button}, background);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

void Palette::setCellColours(QAbstractItemView *grid, const QColor &text, const QColor &background,
                             const QColor &selectedText, const QColor &selectedBackground)
{
    // Cells draw in Text on Base (AlternateBase on every other row when rows alternate), selected
    // ones in HighlightedText on Highlight; the headers draw in ButtonText on Button and
    // WindowText, which are left to the scheme.
    QPalette p = grid->palette();
    setRoles(p, {QPalette::Text}, text);
    setRoles(p, {QPalette::Base, QPalette::AlternateBase}, background);
    setRoles(p, {QPalette::HighlightedText}, selectedText);
    setRoles(p, {QPalette::Highlight}, selectedBackground);
    grid->setPalette(p);
}

} // namespace toolkit
