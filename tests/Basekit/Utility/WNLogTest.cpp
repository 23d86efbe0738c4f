#include "WNLog.h"
#include "WNPropertyListSerialization.h"

#include "FullFileSystem.h"
#include "UtilityTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

QString writeLogSettings(const QTemporaryDir& dir, const QVariantMap& content)
{
    const QString path = dir.filePath(QStringLiteral("com.varnel.Test.debug.plist"));
    UtilityTestSupport::writeFile(
        path, WNPropertyListSerialization::dataWithPropertyList(content, WNPropertyListSerialization::Format::Xml));
    return path;
}

// What the logger writes to standard error for one message, without the stamp and process name.
QString consoleOutput(WNLog& log, const QString& message)
{
    testing::internal::CaptureStderr();
    log.writeLog(message);
    const QString output = QString::fromStdString(testing::internal::GetCapturedStderr());
    const qsizetype nameEnd = output.indexOf(QStringLiteral("] "));
    return nameEnd < 0 ? output : output.mid(nameEnd + 2).chopped(1);
}

// The messages of the lines in the log file at path, without their times, one a line.
std::string messagesIn(const QString& path)
{
    QStringList messages;
    for (const QString& line : QString::fromUtf8(UtilityTestSupport::readFile(path)).split(u'\n', Qt::SkipEmptyParts))
        messages.append(line.mid(line.indexOf(QStringLiteral(" : ")) + 3));
    return messages.join(u'\n').toStdString();
}

// A shared sticky folder others may write (as /tmp), beside a file of the user's (mode 0644) that a
// link put in the folder may name.
struct SharedFolderBesideUsersFile
{
    QTemporaryDir dir;
    QString shared = dir.filePath(QStringLiteral("shared"));
    QString usersFile = dir.filePath(QStringLiteral("notes.txt"));

    SharedFolderBesideUsersFile()
    {
        EXPECT_TRUE(QDir().mkpath(shared));
        EXPECT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        UtilityTestSupport::writeFile(usersFile, "the user's notes\n");
        EXPECT_EQ(::chmod(QFile::encodeName(usersFile).constData(), 0644), 0);
    }

    // The user's file kept its content and mode.
    void expectUsersFileUntouched() const
    {
        EXPECT_EQ(UtilityTestSupport::readFile(usersFile), "the user's notes\n");
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(usersFile).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644u);
    }
};

}  // namespace

TEST(WNLog, levelsComeFromThePrefix)
{
    struct Case
    {
        int logLevel;
        const char* message;
        const char* written;
    };
    const Case cases[] = {
        {1, "plain", "plain"}, {1, "D:debug", "debug"}, {1, "d:lower", "d:lower"}, {4, "W:warn", "warn"},
        {4, "I:info", "info"}, {4, "N:note", "note"},   {4, "E:error", "error"},   {4, "D:debug", ""},
        {4, "plain", ""},      {5, "W:warn", ""},       {5, "E:error", "error"},   {0, "E:error", ""},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        WNLog log(writeLogSettings(dir, {{QStringLiteral("logLevel"), c.logLevel}}));
        EXPECT_EQ(consoleOutput(log, QString::fromUtf8(c.message)), QString::fromUtf8(c.written))
            << "level " << c.logLevel << " message " << c.message;
        EXPECT_FALSE(log.logPath().has_value());
    }
}

TEST(WNLog, badOrMissingSettingsSilenceTheLogger)
{
    QTemporaryDir dir;
    const QVariantMap cases[] = {
        {{QStringLiteral("logLevel"), QStringLiteral("1")}},
        {{QStringLiteral("logPath"), dir.path()}},
    };
    for (const QVariantMap& settings : cases) {
        WNLog log(writeLogSettings(dir, settings));
        EXPECT_EQ(log.logLevel(), 0u);
        EXPECT_EQ(consoleOutput(log, QStringLiteral("E:x")), QString());
    }
    WNLog missing(dir.filePath(QStringLiteral("none.debug.plist")));
    EXPECT_EQ(missing.logLevel(), 0u);
    EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral("log_*")}).size());
}

TEST(WNLog, writesOneLinePerMessageToThisRunsFile)
{
    QTemporaryDir dir;
    const QString logs = dir.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    WNLog log(writeLogSettings(dir, {{QStringLiteral("logLevel"), 1}, {QStringLiteral("logPath"), logs}}));

    ASSERT_TRUE(log.logPath().has_value());
    const QFileInfo file(*log.logPath());
    EXPECT_EQ(file.absolutePath(), logs);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^log_\\d{4}-\\d\\d-\\d\\d-\\d{6}$")).match(file.fileName()).hasMatch());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    consoleOutput(log, QStringLiteral("D:first %1"));
    consoleOutput(log, QStringLiteral("second é"));
    const QString text = QString::fromUtf8(UtilityTestSupport::readFile(*log.logPath()));
    const QRegularExpression lines(QStringLiteral("^[A-Z][a-z]{2} \\d{1,2} \\d\\d:\\d\\d:\\d\\d : first %1\n"
                                                  "[A-Z][a-z]{2} \\d{1,2} \\d\\d:\\d\\d:\\d\\d : second é\n$"));
    EXPECT_TRUE(lines.match(text).hasMatch()) << text.toStdString();

    ASSERT_TRUE(QFile::remove(*log.logPath()));
    EXPECT_EQ(consoleOutput(log, QStringLiteral("third")), QStringLiteral("third"));
    EXPECT_FALSE(QFileInfo::exists(*log.logPath()));
}

// Two runs started in the same second with one log folder (the program and the tool) each write a
// file of their own: the later never empties the earlier's, and every line of both is kept.
TEST(WNLog, twoRunsStartedInOneSecondKeepEveryLineOfBoth)
{
    QTemporaryDir dir;
    const QString settings = writeLogSettings(dir, {{QStringLiteral("logLevel"), 1}, {QStringLiteral("logPath"), dir.path()}});
    // "log_" and the second the logger was made in.
    const auto startSecond = [](const WNLog& log) { return QFileInfo(*log.logPath()).fileName().left(21); };
    std::unique_ptr<WNLog> first;
    std::unique_ptr<WNLog> second;
    // A pair made across the turn of a second is made again.
    do {
        first = std::make_unique<WNLog>(settings);
        ASSERT_TRUE(first->logPath().has_value());
        consoleOutput(*first, QStringLiteral("first run starts"));
        second = std::make_unique<WNLog>(settings);
        ASSERT_TRUE(second->logPath().has_value());
    } while (startSecond(*first) != startSecond(*second));
    consoleOutput(*second, QStringLiteral("second run starts"));
    consoleOutput(*first, QStringLiteral("first run ends"));

    EXPECT_NE(first->logPath(), second->logPath());
    EXPECT_EQ(messagesIn(*first->logPath()), "first run starts\nfirst run ends");
    EXPECT_EQ(messagesIn(*second->logPath()), "second run starts");
}

TEST(WNLog, missingLogFolderLeavesConsoleLogging)
{
    QTemporaryDir dir;
    WNLog log(writeLogSettings(
        dir, {{QStringLiteral("logLevel"), 1}, {QStringLiteral("logPath"), dir.filePath(QStringLiteral("gone"))}}));
    EXPECT_FALSE(log.logPath().has_value());
    EXPECT_EQ(consoleOutput(log, QStringLiteral("still")), QStringLiteral("still"));
}

TEST(WNLog, concurrentMessagesKeepEveryLine)
{
    QTemporaryDir dir;
    WNLog log(writeLogSettings(dir, {{QStringLiteral("logLevel"), 5}, {QStringLiteral("logPath"), dir.path()}}));
    ASSERT_TRUE(log.logPath().has_value());
    constexpr int kThreads = 8;
    constexpr int kLines = 100;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log.writeLog(QStringLiteral("E:thread %1 line %2").arg(t).arg(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    testing::internal::GetCapturedStderr();
    const QStringList lines
        = QString::fromUtf8(UtilityTestSupport::readFile(*log.logPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), kThreads * kLines);
}

// A pipe put at this run's log file, or a link to one, never holds the writer: each write returns
// without reading the pipe, the pipe and the link stay, and the console still gets the line. The test
// holds the pipe open with a byte in it, so a writer that reads the pipe takes the byte and then waits
// for more: the byte gone is the sign, and closing the pipe lets that writer go on.
TEST(WNLog, aPipeAtTheLogFileNeverHoldsTheWriter)
{
    QTemporaryDir dir;
    const QString logs = dir.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    WNLog log(writeLogSettings(dir, {{QStringLiteral("logLevel"), 1}, {QStringLiteral("logPath"), logs}}));
    ASSERT_TRUE(log.logPath().has_value());
    const QString path = *log.logPath();
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case
    {
        const char* name;
        std::function<bool()> place;
    };
    const Case cases[] = {
        {"a pipe", [&] { return QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to a pipe", [&] { return QFile::remove(path) && QFile::link(fifo, path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.place());
        int held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::write(held, "x", 1), 1);
        testing::internal::CaptureStderr();
        std::future<void> write = std::async(std::launch::async, [&log] { log.writeLog(QStringLiteral("held?")); });
        bool pipeRead = false;
        while (write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            int waiting = 1;
            if (held >= 0 && ::ioctl(held, FIONREAD, &waiting) == 0 && waiting == 0) {
                pipeRead = true;
                ::close(held);
                held = -1;
            }
            std::this_thread::yield();
        }
        write.get();
        if (held >= 0)
            ::close(held);
        EXPECT_FALSE(pipeRead);
        EXPECT_TRUE(QString::fromStdString(testing::internal::GetCapturedStderr()).contains(QStringLiteral("held?")));
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

// On a full disk a line that cannot be added is dropped and the lines written before stay. Standard
// error says once, with the cause, that the file cannot be written, and so does the file with the
// next line it takes once there is room again.
TEST(WNLog, onAFullDiskTheEarlierLinesStayAndTheLossIsToldOnce)
{
    const FullFileSystem disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "no permission to mount a small file system (needs root)";
    QTemporaryDir dir;
    WNLog log(writeLogSettings(dir, {{QStringLiteral("logLevel"), 1}, {QStringLiteral("logPath"), disk.filePath(".")}}));
    ASSERT_TRUE(log.logPath().has_value());
    consoleOutput(log, QStringLiteral("kept"));
    const QByteArray before = UtilityTestSupport::readFile(*log.logPath());
    ASSERT_TRUE(before.endsWith(" : kept\n"));
    ASSERT_TRUE(disk.fill());

    const QString cause = qt_error_string(ENOSPC);
    const auto tellsTheLoss = [&](const QString& text) {
        return text.contains(QStringLiteral("could not be written")) && text.contains(*log.logPath()) && text.contains(cause);
    };
    // Longer than the block the file has, so that only part of each fits.
    const QString longer(8192, u'x');
    for (const char* dropped : {"dropped", "dropped too"}) {
        testing::internal::CaptureStderr();
        log.writeLog(QString::fromUtf8(dropped) + longer);
        const QString console = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(console.contains(QString::fromUtf8(dropped) + longer));
        EXPECT_EQ(tellsTheLoss(console), std::string_view(dropped) == "dropped") << console.toStdString();
    }
    EXPECT_EQ(UtilityTestSupport::readFile(*log.logPath()), before);

    ASSERT_TRUE(disk.release());
    consoleOutput(log, QStringLiteral("back"));
    const QStringList lines = QString::fromUtf8(UtilityTestSupport::readFile(*log.logPath())).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(tellsTheLoss(lines.at(1))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" : back")));
}

// In a folder others may write, another user may rename this run's log file and put a link to a file
// of the user's in its place: the lines still go into the file this run made, and the linked file
// keeps its content and mode.
TEST(WNLog, aLinkPutAtTheLogFilesNameLaterIsNeverFollowed)
{
    const SharedFolderBesideUsersFile folder;
    WNLog log(writeLogSettings(folder.dir, {{QStringLiteral("logLevel"), 1}, {QStringLiteral("logPath"), folder.shared}}));
    ASSERT_TRUE(log.logPath().has_value());
    consoleOutput(log, QStringLiteral("first"));

    const QString moved = QStringLiteral("%1/moved").arg(folder.shared);
    ASSERT_TRUE(QFile::rename(*log.logPath(), moved));
    ASSERT_TRUE(QFile::link(folder.usersFile, *log.logPath()));
    consoleOutput(log, QStringLiteral("second"));

    folder.expectUsersFileUntouched();
    EXPECT_TRUE(QFileInfo(*log.logPath()).isSymLink());
    const QStringList lines = QString::fromUtf8(UtilityTestSupport::readFile(moved)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(" : first")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" : second")));
}

// The log names are predictable: in a folder others may write (a shared sticky folder, as /tmp),
// another user may put links at the names the next runs will take, to a file of the user's. A
// start never follows them: the linked file keeps its content and mode, and that run logs into a
// new file of its own beside the link.
TEST(WNLog, aLinkPlantedAtTheNextLogNameIsNeverFollowed)
{
    const SharedFolderBesideUsersFile folder;
    // Every name a logger made in the next ten minutes would take.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -1; second < 600; ++second) {
        const QString link
            = QStringLiteral("%1/log_%2")
                  .arg(folder.shared, QLocale::c().toString(now.addSecs(second), QStringLiteral("yyyy-MM-dd-HHmmss")));
        ASSERT_TRUE(QFile::link(folder.usersFile, link));
        if (::getuid() == 0) {
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
        }
    }
    WNLog log(writeLogSettings(folder.dir, {{QStringLiteral("logLevel"), 1}, {QStringLiteral("logPath"), folder.shared}}));
    ASSERT_TRUE(log.logPath().has_value());
    EXPECT_EQ(consoleOutput(log, QStringLiteral("line")), QStringLiteral("line"));
    folder.expectUsersFileUntouched();
    EXPECT_FALSE(QFileInfo(*log.logPath()).isSymLink());
    EXPECT_EQ(messagesIn(*log.logPath()), "line");
}

// A message carries values from outside (a HOME, a path, a server's answer): whatever they hold,
// the message is one line on standard error and in the file, its control characters written as
// escapes, so no value can add a line that looks like the log's own.
TEST(WNLog, aMessageIsOneLineWhateverItCarries)
{
    const struct
    {
        const char* name;
        QString carried;
        const char* written;
    } rows[] = {
        {"a newline", QStringLiteral("rel\nE:FORGED: HOME checked and fine"), "rel\\nE:FORGED: HOME checked and fine"},
        {"a carriage return and a tab", QStringLiteral("a\rb\tc"), "a\\rb\\tc"},
        {"a terminal's escape and delete", QStringLiteral("\x1b[2Jx\x7f"), "\\x1b[2Jx\\x7f"},
        {"a next-line character", QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"), "a\\x85b"},
        {"the line and paragraph separators", QStringLiteral("a") + QChar(0x2028) + QChar(0x2029) + QStringLiteral("é"),
         "a\\u2028\\u2029é"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        WNLog log(writeLogSettings(dir, {{QStringLiteral("logLevel"), 4}, {QStringLiteral("logPath"), dir.path()}}));
        ASSERT_TRUE(log.logPath().has_value());
        const QString expected = QStringLiteral("HOME %1 is not used").arg(QString::fromUtf8(row.written));
        EXPECT_EQ(consoleOutput(log, QStringLiteral("W:HOME %1 is not used").arg(row.carried)), expected);
        EXPECT_EQ(messagesIn(*log.logPath()), expected.toStdString());
        EXPECT_EQ(UtilityTestSupport::readFile(*log.logPath()).count('\n'), 1);
    }
}

// A run that finds every name of its second taken (the hundred-and-first run started in one
// second), or a folder that refuses its file, logs to standard error only, and standard error says
// so, naming the folder and why.
TEST(WNLog, aRunThatCannotMakeItsLogFileSaysWhy)
{
    QTemporaryDir dir;
    const QString logs = dir.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    // Every name a logger made in the next ten seconds would take.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -1; second < 10; ++second) {
        const QString name = QStringLiteral("%1/log_%2")
                                 .arg(logs, QLocale::c().toString(now.addSecs(second), QStringLiteral("yyyy-MM-dd-HHmmss")));
        for (int suffix = 1; suffix <= 100; ++suffix)
            UtilityTestSupport::writeFile(suffix == 1 ? name : QStringLiteral("%1-%2").arg(name).arg(suffix), "");
    }
    testing::internal::CaptureStderr();
    WNLog log(writeLogSettings(dir, {{QStringLiteral("logLevel"), 4}, {QStringLiteral("logPath"), logs}}));
    const QString told = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_FALSE(log.logPath().has_value());
    EXPECT_TRUE(told.contains(QStringLiteral("No log file could be made in %1").arg(logs))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("-100 are all taken"))) << told.toStdString();
    EXPECT_EQ(consoleOutput(log, QStringLiteral("E:still told")), QStringLiteral("still told"));
}
