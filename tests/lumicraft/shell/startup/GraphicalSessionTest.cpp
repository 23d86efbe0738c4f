// Both programs without the display of their toolkit platform: one line saying that Lumicraft needs a
// graphical session and which variable is missing, and a failure status, where the toolkit aborted
// with a text of its own. The platform named by QT_QPA_PLATFORM or -platform decides what is needed.

#include "EnvironmentScope.h"
#include "KRGraphicalSession.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Stands before the table because the rows append to it as they are built, and globals of one
// source file are initialized in the order they are defined.
const QString needs = QStringLiteral("Lumicraft needs a graphical session: ");

// One row serves both tests: the first asks KRGraphicalSession directly, the second starts the
// real programs with the same variables and arguments.
struct Session
{
    // In the three variables a null pointer means unset and "" means set but empty; the first two
    // rows expect the same message for both.
    const char* display;
    const char* wayland;
    const char* platform;  // QT_QPA_PLATFORM
    std::vector<const char*> arguments;
    // The whole message without its line break, which the second test adds.
    QString missing;  // empty: the display can be reached
};

// A platform list needs just one of its displays: "wayland-egl;xcb" passes with only
// WAYLAND_DISPLAY set. The option outranks the variable: "xcb" with "-platform offscreen" misses
// nothing, while "offscreen" with "--platform xcb" misses DISPLAY, and the message then names the
// option with one dash.
const Session sessions[] = {
    {nullptr, nullptr, nullptr, {}, needs + "DISPLAY (X11) and WAYLAND_DISPLAY (Wayland) are both unset."},
    {"", "", "", {}, needs + "DISPLAY (X11) and WAYLAND_DISPLAY (Wayland) are both unset."},
    {":5", nullptr, nullptr, {}, {}},
    {nullptr, "wayland-1", nullptr, {}, {}},
    {nullptr, "wayland-1", "xcb", {}, needs + "QT_QPA_PLATFORM=xcb needs DISPLAY, which is not set."},
    {":5", nullptr, "wayland", {}, needs + "QT_QPA_PLATFORM=wayland needs WAYLAND_DISPLAY, which is not set."},
    {nullptr,
     nullptr,
     "wayland-egl;xcb:nograb",
     {},
     needs + "QT_QPA_PLATFORM=wayland-egl;xcb:nograb needs WAYLAND_DISPLAY or DISPLAY, and neither is set."},
    {nullptr, "wayland-1", "wayland-egl;xcb", {}, {}},
    {nullptr, nullptr, "offscreen", {}, {}},
    {nullptr, nullptr, "minimal", {}, {}},
    {nullptr, nullptr, "vnc:size=800x600", {}, {}},
    {nullptr, nullptr, "xcb", {"-platform", "offscreen"}, {}},
    {nullptr, nullptr, "offscreen", {"--platform", "xcb"}, needs + "-platform xcb needs DISPLAY, which is not set."},
};

// Keeps unset and empty apart: null gives a null QByteArray, "" an empty one that is not null.
QByteArray valueOf(const char* value)
{
    return value ? QByteArray(value) : QByteArray();
}

std::string describe(const Session& session)
{
    std::string text = std::string("DISPLAY=") + (session.display ? session.display : "(unset)")
        + " WAYLAND_DISPLAY=" + (session.wayland ? session.wayland : "(unset)")
        + " QT_QPA_PLATFORM=" + (session.platform ? session.platform : "(unset)");
    for (const char* argument : session.arguments)
        text += std::string(" ") + argument;
    return text;
}

TEST(GraphicalSession, saysWhichVariableThePlatformMisses)
{
    for (const Session& session : sessions) {
        SCOPED_TRACE(describe(session));
        const EnvironmentScope environment({{"DISPLAY", valueOf(session.display)},
                                            {"WAYLAND_DISPLAY", valueOf(session.wayland)},
                                            {"WAYLAND_SOCKET", QByteArray()},
                                            {"QT_QPA_PLATFORM", valueOf(session.platform)}});
        // The name takes the place of argv[0], so the last row passes three entries: Lumicraft,
        // --platform, xcb. No null pointer ends the array; the count bounds it.
        std::vector<const char*> argv{"Lumicraft"};
        argv.insert(argv.end(), session.arguments.begin(), session.arguments.end());
        EXPECT_EQ(KRGraphicalSession::missingDisplay(int(argv.size()), argv.data()), session.missing);
    }
}

// The programs themselves, in sessions without their display: the line on standard error and
// nothing else, status 1, no abort.
TEST(GraphicalSession, bothProgramsEndWithTheLineAndAFailureStatus)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char* program : {LUMICRAFT_PROGRAM, LUMICRAFT_TOOL_PROGRAM}) {
        for (const Session& session : sessions) {
            // Rows that expect no message would let the program go on into its real start-up.
            if (session.missing.isEmpty())
                continue;
            SCOPED_TRACE(std::string(program) + " " + describe(session));
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Removed first because null values are not inserted below: otherwise a row with
            // DISPLAY unset would inherit the display of the session running the tests.
            for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(variable));
            const std::map<QString, const char*> given{
                {"DISPLAY", session.display}, {"WAYLAND_DISPLAY", session.wayland}, {"QT_QPA_PLATFORM", session.platform}};
            for (const auto& [variable, value] : given) {
                if (value)
                    environment.insert(variable, QString::fromLatin1(value));
            }
            // Should the program go on, it keeps nothing of its run in the user's home.
            environment.insert(QStringLiteral("HOME"), home.path());
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath("config"));
            QStringList arguments;
            for (const char* argument : session.arguments)
                arguments << QString::fromLatin1(argument);
            QProcess run;
            run.setProcessEnvironment(environment);
            run.start(QString::fromLatin1(program), arguments);
            // Also false when the program could not be started. The assertion leaves the whole
            // test, and the destructor of QProcess kills a program still running.
            ASSERT_TRUE(run.waitForFinished(60'000)) << "the program did not end within 60 s";
            // An abort counts as CrashExit, and the exit code means something only after a normal
            // exit.
            EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run.exitCode(), 1);
            // Compares the entire output, so one extra line from the toolkit fails the row.
            EXPECT_EQ(QString::fromLocal8Bit(run.readAllStandardError()), session.missing + u'\n');
            EXPECT_TRUE(run.readAllStandardOutput().isEmpty());
        }
    }
}

}  // namespace
