// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh log database in a temporary folder of its own, made from the schema as the build
// makes it, for tests of the storage below the windows (TestLog adds the program directory).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

class QAbstractItemModel;

class ScratchLog {
public:
    ScratchLog();
    ScratchLog(const ScratchLog &) = delete;
    ScratchLog &operator=(const ScratchLog &) = delete;

    QString dir() const { return m_dir.path(); }
    QString path() const { return filePath(QStringLiteral("Verbrauch.mdb")); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Writes a file of that name beside the log and returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;
    static void writeFile(const QString &path, const QByteArray &bytes);

    // Appends each row (Datum, Gefahrene Kilometer, Getankte Liter, Verbrauch auf 100 km in Liter)
    // one at a time, as the calculator records a result.
    static void record(const QString &path, const QString &table, const QList<QStringList> &rows);
    void record(const QString &table, const QList<QStringList> &rows) const { record(path(), table, rows); }
    // Appends count generated rows in one statement (row n: "01.01.2024", n km, n/10 l, 7,5).
    void appendMany(const QString &table, int count);
    // All rows in stored order, each field as the program reads it back.
    QList<QStringList> rows(const QString &table) const;
    int count(const QString &table) const;

    // The texts a model lists, row by row; none without a model.
    static QList<QStringList> listed(const QAbstractItemModel *model);

    // Adds a vehicle, its table and summary view, as fahrzeug-anlegen makes them.
    void addVehicle(const QString &name) const;
    // A log's four vehicles: the shipped two, then two with umlauts and blanks, the second of
    // the longest name allowed (30 characters). addVehicles adds the two.
    static const QStringList &fourVehicles();
    void addVehicles() const;

    // The schema text the build uses.
    static QString schema();
    // A file's bytes; empty when it cannot be read.
    static QByteArray bytes(const QString &path);
    // Runs one statement on a short-lived connection of the test's own, behind the program's
    // back, and returns its rows; throws std::runtime_error when the engine refuses it.
    static QList<QVariantList> query(const QString &path, const QString &sql,
                                     const QVariantList &values = {});

private:
    QTemporaryDir m_dir;
};
