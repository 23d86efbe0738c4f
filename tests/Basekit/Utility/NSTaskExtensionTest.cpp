/*
 * Runs real Unix programs through taskWithLaunchPath and checks how they ended, their exit status
 * and the text of both output streams. The return value tells the manner of ending, while the exit
 * code arrives through the status pointer. Overloads with a working folder and with write limits
 * are covered too, using temporary folders. The programs are named by full path and must exist
 * there.
 */
#include "NSTaskExtension.h"

#include "UtilityTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace NSTaskExtension;

TEST(NSTaskExtension, passesEachArgumentLiterally)
{
    std::optional<QString> output;
    int status = -1;
    // printf reuses its format until the arguments run out, so each one comes back followed by a
    // bar. A shell in between would have expanded the asterisk and $HOME and split "a b".
    const QStringList arguments{QStringLiteral("%s|"),   QStringLiteral("a b"),       QStringLiteral("*"),
                                QStringLiteral("$HOME"), QStringLiteral("'q'\"; ls"), QStringLiteral("é")};
    EXPECT_EQ(taskWithLaunchPath(QStringLiteral("/usr/bin/printf"), arguments, &output, nullptr, true, &status), kTaskExited);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, QStringLiteral("a b|*|$HOME|'q'\"; ls|é|"));
}

TEST(NSTaskExtension, reportsHowTheToolEnded)
{
    const QString sh = QStringLiteral("/bin/sh");
    std::optional<QString> output;
    std::optional<QString> error;
    int status = -1;
    // A non-zero exit code still counts as kTaskExited; callers have to look at the status to tell
    // success from failure.
    EXPECT_EQ(taskWithLaunchPath(sh, QStringList{QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")},
                                 &output, &error, true, &status),
              kTaskExited);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(output, QStringLiteral("out\n"));
    EXPECT_EQ(error, QStringLiteral("err\n"));

    // The shell kills itself with signal 9. The status still held 3 from the call before, so the
    // -1 below was written by this call.
    EXPECT_EQ(taskWithLaunchPath(sh, QStringList{QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, nullptr, nullptr, true,
                                 &status),
              kTaskSignalled);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(taskWithLaunchPath(QStringLiteral("/nonexistent/tool"), std::nullopt, nullptr, nullptr), kTaskNotStarted);
    EXPECT_EQ(taskWithLaunchPath(sh, QStringList{QStringLiteral("-c"), QStringLiteral("exit 1")}, nullptr, nullptr, false),
              kTaskExited);
}

TEST(NSTaskExtension, drainsLargeOutputsAndRefusesInvalidUtf8)
{
    std::optional<QString> output;
    std::optional<QString> error;
    // Each stream gets a million bytes, more than a pipe usually holds, so a launcher that does
    // not keep emptying both would stall the script. The final byte, octal 377, is never valid
    // UTF-8.
    const QString script = QStringLiteral(
        "head -c 1000000 /dev/zero | tr '\\0' a; head -c 1000000 /dev/zero | tr '\\0' b >&2; printf '\\377' >&2");
    ASSERT_EQ(taskWithLaunchPath(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script}, &output, &error),
              kTaskExited);
    ASSERT_TRUE(output.has_value());
    EXPECT_EQ(output->size(), 1000000);
    // One invalid byte costs the whole error text, but leaves the standard output untouched.
    EXPECT_FALSE(error.has_value());
}

TEST(NSTaskExtension, runsInTheGivenFolder)
{
    QTemporaryDir dir;
    std::optional<QString> output;
    EXPECT_EQ(taskWithLaunchPath(QStringLiteral("/bin/pwd"), dir.path(), std::nullopt, &output, nullptr), kTaskExited);
    // pwd prints the folder with symbolic links resolved, hence the canonical path, and ends it
    // with a line break.
    EXPECT_EQ(output, QDir(dir.path()).canonicalPath() + u'\n');
}

TEST(NSTaskExtension, endsAToolWritingPastItsLimits)
{
    QTemporaryDir dir;
    // A tool that never stops writing is ended once past the total.
    std::optional<QString> output;
    // The program never stops by itself, so only the limit of 1 << 20 bytes (1 MiB) can bring this
    // call to an end.
    EXPECT_EQ(taskWithLaunchPath(QStringLiteral("/usr/bin/yes"), QString(), QStringList(), &output, nullptr,
                                 WriteLimits{1 << 20, 1 << 20}),
              kTaskSignalled);

    // No file grows past its own bound.
    const QString file = dir.filePath(QStringLiteral("big"));
    int status = 0;
    // dd tries to write 8 blocks of 1 MiB. That is far over the 4096 bytes for one file but well
    // under the total of 1 GiB, so the file bound alone is tested.
    const int result = taskWithLaunchPath(QStringLiteral("/bin/dd"), dir.path(),
                                          QStringList{QStringLiteral("if=/dev/zero"), QStringLiteral("of=big"),
                                                      QStringLiteral("bs=1M"), QStringLiteral("count=8")},
                                          nullptr, nullptr, WriteLimits{4096, quint64(1) << 30}, &status);
    // Passing the bound may end the tool by a signal or reach it as a failed write, so both
    // endings are accepted.
    EXPECT_TRUE(result == kTaskSignalled || status != 0);
    EXPECT_LE(QFileInfo(file).size(), 4096);

    // Within the bounds the tool runs as usual.
    EXPECT_EQ(taskWithLaunchPath(QStringLiteral("/bin/sh"), dir.path(),
                                 QStringList{QStringLiteral("-c"), QStringLiteral("printf abc > small")}, nullptr, nullptr,
                                 WriteLimits{4096, 1 << 20}, &status),
              kTaskExited);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("small"))).size(), 3);
}
