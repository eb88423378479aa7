// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemError.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace core {

QString SystemError::reason(int error)
{
    std::fprintf(stderr, "Tankverzehr: the system reports: %s (errno %d)\n", std::strerror(error), error);
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Der Datenträger ist voll.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("Der Ihnen zugeteilte Speicherplatz ist aufgebraucht.");
#endif
    case EACCES:
        return QStringLiteral("Der Zugriff ist nicht erlaubt.");
    // Refused whatever the permissions say: an unchangeable (immutable) file or folder, a file
    // that may only grow, or a security module's rule.
    case EPERM:
        return QStringLiteral("Der Vorgang ist nicht erlaubt.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt eingebunden.");
    case EISDIR:
        return QStringLiteral("Das ist ein Ordner, keine Datei.");
    case ENOENT:
        return QStringLiteral("Die Datei oder der Ordner wurde nicht gefunden.");
    case EPIPE:
        return QStringLiteral("Der Empfänger der Ausgabe hat die Verbindung geschlossen.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    default:
        return QStringLiteral("Systemfehler %1.").arg(error);
    }
}

int SystemError::folderRefusal(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return 0;
#else
    // The system checks an unchangeable folder and a read-only file system before the
    // permissions, for root as well.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0 ? 0 : errno;
#endif
}

} // namespace core
