/*
 * Runs a tool through QProcess and turns the way it ended into one of the kTask results. The
 * public overloads settle the directory, the waiting and the bounds, then call one shared
 * function. That function either detaches the tool or starts it, waits for it and decodes the
 * outputs asked for. When bounds are given, the limit on file size is set in the child before the
 * tool begins, while total writes and run time are polled between the start and the final wait.
 */
#include "NSTaskExtension.h"

#include "WNLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

#include <sys/resource.h>

namespace {

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // Stateless makes a multi-byte sequence cut off at the end of the bytes an error, instead of
    // being held back for a next call. The conversion happens on assignment to the QString, so
    // hasError() has to be asked after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables, so replacing this one entry
    // is enough.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

constexpr int kWriteCheckIntervalMs = 10;

// The bytes a running process has handed to write calls so far; 0 when the system does not say.
quint64 writtenBytes(qint64 pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // For "wchar: 4096", mid(6) drops the name and its colon, trimmed() the blank, leaving
        // 4096.
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toULongLong();
    }
    return 0;
}

// Waits for the tool; ends it once it has written more than its total or run past its time. True
// when it was ended so.
bool waitWithinLimits(QProcess& process, const NSTaskExtension::WriteLimits& limits)
{
    const qint64 pid = process.processId();
    QElapsedTimer clock;
    clock.start();
    // waitForFinished() answers false both when the interval passes and when the process is no
    // longer running. The state check tells the two apart; without it, a tool that had already
    // ended would keep the loop going.
    while (!process.waitForFinished(kWriteCheckIntervalMs)) {
        if (process.state() == QProcess::NotRunning)
            return false;
        QString bound;
        // Both comparisons are strict: with a total of 1000, a count of 1000 passes and 1001 ends
        // the tool. The count is sampled between waits, so a tool can overshoot before it is
        // stopped. When both bounds are passed, the log names the bytes.
        if (limits.maxTotalBytes > 0 && writtenBytes(pid) > limits.maxTotalBytes)
            bound = QStringLiteral("after writing more than %1 bytes").arg(limits.maxTotalBytes);
        else if (limits.maxRunTime.count() > 0 && clock.elapsed() > limits.maxRunTime.count())
            bound = QStringLiteral("after running for its %1 ms").arg(limits.maxRunTime.count());
        if (!bound.isEmpty()) {
            process.kill();
            // Waits without a limit so that the killed process is reaped and its last output
            // collected before the caller reads it.
            process.waitForFinished(-1);
            WNLog::sharedObject().writeLog(QStringLiteral("W:%1 was stopped %2.").arg(process.program(), bound));
            return true;
        }
    }
    return false;
}

int run(const QString& launchPath, const std::optional<QString>& workingDirectory, const std::optional<QStringList>& arguments,
        std::optional<QString>* standardOutput, std::optional<QString>* standardError, bool waitUntilExit, int* exitStatus,
        const std::optional<NSTaskExtension::WriteLimits>& limits = std::nullopt)
{
    // Set before anything can return, so a tool that is not started, detached or ended by a signal
    // leaves -1 here.
    if (exitStatus)
        *exitStatus = -1;
    const QStringList argumentList = arguments.value_or(QStringList());
    // startDetached() lets the tool outlive the local QProcess, whereas the destructor of a
    // normally started one would kill it. Bounds play no part in this branch, because the overload
    // that takes them always waits.
    if (!waitUntilExit && !standardOutput && !standardError) {
        QProcess process;
        process.setProgram(launchPath);
        process.setArguments(argumentList);
        process.setProcessEnvironment(childEnvironment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (workingDirectory)
            process.setWorkingDirectory(*workingDirectory);
        return process.startDetached() ? NSTaskExtension::kTaskExited : NSTaskExtension::kTaskNotStarted;
    }

    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    // A tool that reads its standard input meets the end at once instead of blocking on input that
    // never comes.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!standardOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    if (!standardError)
        process.setStandardErrorFile(QProcess::nullDevice());
    if (workingDirectory)
        process.setWorkingDirectory(*workingDirectory);
    if (limits && limits->maxFileBytes > 0) {
        const rlimit fileSize{rlim_t(limits->maxFileBytes), rlim_t(limits->maxFileBytes)};
        // Runs in the child between fork and exec, so the limit binds the tool and not the calling
        // process. The struct is captured by value. A write past the limit raises SIGXFSZ, which
        // ends the tool by default and then shows up below as CrashExit.
        process.setChildProcessModifier([fileSize] { ::setrlimit(RLIMIT_FSIZE, &fileSize); });
    }
    process.start(launchPath, argumentList, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return NSTaskExtension::kTaskNotStarted;
    // Reading to the end of the outputs means waiting until the tool closes them, so a run whose
    // output was asked for is waited for in any case; QProcess drains both pipes meanwhile.
    const bool overLimit = limits && waitWithinLimits(process, *limits);
    process.waitForFinished(-1);
    if (standardOutput)
        *standardOutput = decodeUtf8(process.readAllStandardOutput());
    if (standardError)
        *standardError = decodeUtf8(process.readAllStandardError());
    // Reached when an output was asked for without waitUntilExit: the outputs are filled in, but
    // the result is kTaskExited however the tool ended, and *exitStatus stays -1.
    if (!waitUntilExit)
        return NSTaskExtension::kTaskExited;
    // overLimit counts by itself, because a tool may exit normally just between the check and the
    // kill.
    if (overLimit || process.exitStatus() == QProcess::CrashExit)
        return NSTaskExtension::kTaskSignalled;
    if (exitStatus)
        *exitStatus = process.exitCode();
    return NSTaskExtension::kTaskExited;
}

}  // namespace

int NSTaskExtension::taskWithLaunchPath(const QString& launchPath, const std::optional<QStringList>& arguments,
                                        std::optional<QString>* standardOutput, std::optional<QString>* standardError,
                                        bool waitUntilExit, int* exitStatus)
{
    return run(launchPath, std::nullopt, arguments, standardOutput, standardError, waitUntilExit, exitStatus);
}

int NSTaskExtension::taskWithLaunchPath(const QString& launchPath, const QString& currentDirectoryPath,
                                        const std::optional<QStringList>& arguments, std::optional<QString>* standardOutput,
                                        std::optional<QString>* standardError, bool waitUntilExit, int* exitStatus)
{
    return run(launchPath, currentDirectoryPath, arguments, standardOutput, standardError, waitUntilExit, exitStatus);
}

int NSTaskExtension::taskWithLaunchPath(const QString& launchPath, const QString& currentDirectoryPath,
                                        const std::optional<QStringList>& arguments, std::optional<QString>* standardOutput,
                                        std::optional<QString>* standardError, const WriteLimits& limits, int* exitStatus)
{
    const std::optional<QString> directory
        = currentDirectoryPath.isEmpty() ? std::nullopt : std::optional<QString>(currentDirectoryPath);
    // Waiting is fixed to true, since the bounds on total writes and run time are enforced only by
    // polling a running child.
    return run(launchPath, directory, arguments, standardOutput, standardError, true, exitStatus, limits);
}
