// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operating system's error numbers in the user's words: one German reason for each, kept in
// this one place for the program and the data tool alike. The system's own English text goes to
// the standard error stream only, for whoever looks into a fault.
#pragma once

#include <QString>

namespace core {

namespace SystemError {

// The German reason for errno value error, such as "Der Datenträger ist voll."; an error
// without a reason of its own reads "Systemfehler N.".
QString reason(int error);

// Why a new file cannot be made in folder, as the system's error number (EPERM for an
// unchangeable folder, EACCES, EROFS), or 0 when nothing is known to stand against it. Asked
// when an engine reports its error number after the fact, when a later call may have replaced
// it; on Windows, where a folder's write permission says little, it is always 0.
int folderRefusal(const QString &folder);

} // namespace SystemError

} // namespace core
