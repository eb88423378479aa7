// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built tankverzehr-daten as a user would, with its address space and time bounded, so that a
// run that grows or loops without end fails the test rather than hanging it or taking the machine.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class DataToolProcess {
public:
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Where the tool's standard output goes: read by the test, or a pipe whose reader is gone.
    enum class Output { Captured, ClosedPipe };

    // The built tankverzehr-daten, beside its report program.
    static QString builtProgram();

    static Result run(const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                      Output output = Output::Captured, const QString &program = builtProgram());
};
