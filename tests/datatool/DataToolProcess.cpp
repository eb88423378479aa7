// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataToolProcess.h"

#include <QProcess>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define DATATOOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DATATOOL_TEST_ASAN 1
#endif
#endif

namespace {

// The address space a run may take: a report of a small log needs about 30 MiB resident and runs within
// 256 MiB of address space; one growing without end meets this bound within seconds.
constexpr rlim_t memoryBound = rlim_t(1) << 30;

} // namespace

QString DataToolProcess::builtProgram()
{
    return QStringLiteral(DATATOOL_PATH);
}

DataToolProcess::Result DataToolProcess::run(const QStringList &arguments,
                                             const QProcessEnvironment &environment, Output output,
                                             const QString &program)
{
    QProcess process;
    QProcessEnvironment bounded = environment;
#ifdef DATATOOL_TEST_ASAN
    // AddressSanitizer reserves terabytes of address space; its own limit on resident memory stands in
    // for the address space limit.
    bounded.insert(QStringLiteral("ASAN_OPTIONS"),
                   environment.value(QStringLiteral("ASAN_OPTIONS")) +
                       QStringLiteral(":hard_rss_limit_mb=%1").arg(memoryBound >> 20));
    constexpr bool limitAddressSpace = false;
#else
    constexpr bool limitAddressSpace = true;
#endif
    process.setProcessEnvironment(bounded);
    int pipe[2] = {-1, -1};
    if (output == Output::ClosedPipe) {
        // A pipe whose reading end is closed before the tool starts: every write meets EPIPE.
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        ::close(pipe[0]);
    }
    process.setChildProcessModifier([writing = pipe[1]] {
        const rlimit limit{memoryBound, memoryBound};
        if (limitAddressSpace)
            ::setrlimit(RLIMIT_AS, &limit);
        if (writing >= 0)
            ::dup2(writing, STDOUT_FILENO);
    });
    process.start(program, arguments);
    if (pipe[1] >= 0)
        ::close(pipe[1]);
    Result result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("no end within two minutes");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
