// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace toolkit {

bool Translations::installGerman(QCoreApplication *application)
{
    // Parented to the application, so it lives as long as the application does; a catalogue that
    // fails to load is deleted at once instead.
    auto *translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // True only when Qt also accepts the loaded translator.
    return QCoreApplication::installTranslator(translator);
}

} // namespace toolkit
