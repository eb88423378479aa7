// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which file a path names, as the file system tells files apart: device and inode number on
// Linux and other Unix systems, volume serial number and file index on Windows. Two identities
// taken of the same path are equal only while the same file lies there; a file renamed over it,
// restored from a backup or put there anew has another one. A file kept open (as the log is by a
// data control) cannot give its number to another file meanwhile.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace logstore {

class FileIdentity {
public:
    // The file the path names now, following symbolic links as opening the file does; nothing
    // when no file can be reached by it: missing, a folder, a link to nothing.
    static std::optional<FileIdentity> of(const QString &path);

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;

private:
    FileIdentity(quint64 volume, quint64 file) : m_volume(volume), m_file(file) {}

    quint64 m_volume = 0;
    quint64 m_file = 0;
};

} // namespace logstore
