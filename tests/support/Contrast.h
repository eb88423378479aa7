// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How readable the windows are: the texts a window really paints, each measured in a picture of
// the window against the background around it, with the contrast ratio of the Web Content
// Accessibility Guidelines (relative luminance); and the desktop colour schemes the windows are
// tried under.
#pragma once

#include <QString>

class QWidget;

namespace contrast {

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

// Measures every text the window shows (its visible labels, text boxes and enabled buttons with a
// text, and of each grid the visible cells, the column captions and the mark on the current row's
// selector) after keeping its picture as colours-<name>-<data tag>.png in TANKVERZEHR_TEST_OUTPUT,
// when that is set: every text must reach 4.5:1 against its background. A disabled button is left
// out, as the guidelines leave inactive controls out; a disabled text box or label is not: it shows
// a value.
void checkReadable(QWidget *window, const QString &name);

} // namespace contrast
