// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Look.h"

#include <QAbstractItemView>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <cmath>

static void initToolkitResources()
{
    Q_INIT_RESOURCE(toolkit);
}

namespace toolkit {

namespace {

void registerFontSubstitutes()
{
    static const bool done = [] {
        const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
        return true;
    }();
    Q_UNUSED(done);
}

// Setting a role without a colour group sets it for every group: active, inactive and disabled.
void setRoles(QPalette &palette, std::initializer_list<QPalette::ColorRole> roles, const QColor &colour)
{
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
}

} // namespace

int Twips::toPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(perPixel)));
}

QRect Twips::rect(const QRect &twips)
{
    return {toPixels(twips.x()), toPixels(twips.y()), toPixels(twips.width()), toPixels(twips.height())};
}

QFont Fonts::font(const QString &family, qreal pointSize, int weight)
{
    registerFontSubstitutes();
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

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

QIcon WindowIcon::icon()
{
    static const bool loaded = [] {
        initToolkitResources();
        return true;
    }();
    Q_UNUSED(loaded);
    // A PNG: it loads in a fraction of the time an XPM picture takes to be parsed.
    return QIcon(QStringLiteral(":/toolkit/tankverzehr.png"));
}

} // namespace toolkit
