// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in German: the text boxes' context menus, the OK of a message box and the
// like, whatever language the user's settings name, since the whole program speaks German.
#pragma once

class QCoreApplication;

namespace toolkit {

namespace Translations {

// Loads Qt's German catalogue into the application; false when it is not installed (the
// program then runs with Qt's English texts).
bool installGerman(QCoreApplication *application);

} // namespace Translations

} // namespace toolkit
