// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How readable the windows are: the texts a window really paints, each measured in a picture of
// the window against the background around it, with the contrast ratio of the Web Content
// Accessibility Guidelines (relative luminance); and the desktop colour schemes the windows are
// tried under.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace contrast {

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

// While it lives the application shows its windows in the Fusion style with the style's own
// light palette, or with a dark palette as dark desktop schemes give; the palette before it is
// put back at the end.
class Scheme {
public:
    enum Kind { Light, Dark };
    explicit Scheme(Kind kind);
    ~Scheme();
    Scheme(const Scheme &) = delete;
    Scheme &operator=(const Scheme &) = delete;

    // A data table's column "scheme" with the rows "light" and "dark".
    static void addRows();
};

// Every text the window shows: its visible labels, text boxes, lists and buttons with a text, and
// of each grid the visible cells, the column captions and the mark on the current row's selector.
// A disabled button is left out: its grey says that it cannot be used now, and the guidelines
// leave inactive controls out as well. A disabled text box or label is not: it shows a value.
QList<Painted> paintedTexts(QWidget *window);

// What of `texts` falls below `minimum`, described for a failing test.
QStringList tooFaint(const QList<Painted> &texts, double minimum = forText);
// Measures the window's texts after keeping its picture under `name`: every text must reach the
// contrast for text.
void checkReadable(QWidget *window, const QString &name);

// Saves a picture of the window as colours-<name>.png into the folder the test output goes to
// (TANKVERZEHR_TEST_OUTPUT), when there is one.
void keepPicture(QWidget *window, const QString &name);

} // namespace contrast
