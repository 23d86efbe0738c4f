#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Runs a command-line tool as a child process: the program and each argument are passed as separate
// strings (never through a shell). Standard output and standard error go to the caller's places,
// decoded as UTF-8 (none when not valid UTF-8), or to the null device when no place is given; both
// pipes are drained while the tool runs. Children run in the C.UTF-8 locale, so file names and
// texts pass as UTF-8 whatever the caller's locale.
namespace NSTaskExtension {

// Results of a run.
constexpr int kTaskNotStarted = 0;  // the program could not be started
constexpr int kTaskExited = 1;      // the tool exited by itself (whatever its status); also every run not waited for
constexpr int kTaskSignalled = 2;   // the tool was ended by a signal

// Runs launchPath with arguments (none runs it without any). When waitUntilExit is false and no
// output is asked for, the tool is left running on its own. exitStatus, when given, receives the
// tool's exit status after a wait (-1 when there is none).
int taskWithLaunchPath(const QString& launchPath, const std::optional<QStringList>& arguments,
                       std::optional<QString>* standardOutput, std::optional<QString>* standardError, bool waitUntilExit = true,
                       int* exitStatus = nullptr);

// The same, with the tool's working directory.
int taskWithLaunchPath(const QString& launchPath, const QString& currentDirectoryPath,
                       const std::optional<QStringList>& arguments, std::optional<QString>* standardOutput,
                       std::optional<QString>* standardError, bool waitUntilExit = true, int* exitStatus = nullptr);

// Bounds on a tool's run, each left out when 0. Writes are counted in bytes actually written: no
// file grows past maxFileBytes (the system refuses the write and ends the tool), and the tool is
// ended once it has written more than maxTotalBytes in all (files and outputs, as the system counts
// them), or once it has run for maxRunTime; both checked every few milliseconds while it runs.
struct WriteLimits
{
    quint64 maxFileBytes = 0;
    quint64 maxTotalBytes = 0;
    std::chrono::milliseconds maxRunTime{0};
};

// The same, waited for, within the bounds (an empty directory keeps the caller's); a tool ended by
// a bound counts as signalled, and the log names the bound.
int taskWithLaunchPath(const QString& launchPath, const QString& currentDirectoryPath,
                       const std::optional<QStringList>& arguments, std::optional<QString>* standardOutput,
                       std::optional<QString>* standardError, const WriteLimits& limits, int* exitStatus = nullptr);

}  // namespace NSTaskExtension
