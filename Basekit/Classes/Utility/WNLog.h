#pragma once

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class WNLogFile;

// The levelled logger of every program and library. A message's level comes from a two-character
// prefix ("D:" 1; "I:", "N:", "W:" 4; "E:" 5; none 1), which is removed before writing. Messages at
// or above logLevel go to standard error and, when a log file is set, one line each to that file.
// Level 0 logs nothing. The settings come from the debug settings file (see WNDebugObject):
// "logLevel" (a number) and "logPath" (an existing folder in which this run's file
// "log_yyyy-MM-dd-HHmmss" is made, empty, readable by the user only; a run started in the same second
// as another takes "log_yyyy-MM-dd-HHmmss-2" and so on, so each run writes a file of its own and none
// empties another's). The file is kept open and every line goes into the file this run made, whatever
// stands at its name later (see WNLogFile).
// When a line cannot be written there (a full disk), standard error says so once, with the cause,
// and so does the file with the next line it takes; when the file cannot be made (a folder that
// refuses it, or every name of that second taken), standard error says so at the start.
// A message is always one line: the control characters in it (a newline in a value from outside)
// are written as backslash escapes, so no message can add a line of its own making.
class WNLog
{
public:
    // A logger set up from the settings file at settingsPath, making its log file when asked.
    explicit WNLog(const QString& settingsPath);
    ~WNLog();

    // The process-wide logger, made once on first call from WNDebugObject::settingsPath().
    static WNLog& sharedObject();

    // Logs a finished message by the rules above. Safe from any thread; a line is on disk on return.
    // Never waits on a reader, and never writes a line into any file but the log file.
    // Build the message with QString::arg; never pass outside text through a format.
    void writeLog(const QString& message);

    unsigned long long logLevel() const;
    void setLogLevel(unsigned long long level);
    // Full path of this run's log file; none logs to standard error only. A path set here names a
    // file that exists: the first line that finds a regular file there opens it (a link followed,
    // never waiting on a pipe) and the lines go into that file from then on.
    std::optional<QString> logPath() const;
    void setLogPath(const std::optional<QString>& path);

    // The running process's name.
    static QString processName();

private:
    void appendToFile(const QString& text);

    mutable std::mutex mMutex;
    unsigned long long mLogLevel = 0;
    std::optional<QString> mLogPath;
    std::unique_ptr<WNLogFile> mFile;         // open once a line or the start found the file at mLogPath
    std::optional<QString> mUnwrittenNotice;  // said on standard error, still owed to the file
};
