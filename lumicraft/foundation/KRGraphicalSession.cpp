/*
 * Works out, from the command line and the environment alone, whether a display variable the
 * chosen platform needs is absent. The names are gathered into a list, each is matched to its
 * variable, and the first one that lacks nothing ends the search with an empty answer. Only when
 * all of them fail is a message built, naming where the choice came from. No connection to a
 * display is tried.
 */
#include "KRGraphicalSession.h"

#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

const QString displayVariable = QStringLiteral("DISPLAY");
const QString waylandVariable = QStringLiteral("WAYLAND_DISPLAY");

// A variable that is set but empty counts as unset.
bool isSet(const char* variable)
{
    return !qEnvironmentVariableIsEmpty(variable);
}

// The platform the command line names ("-platform name", "--platform name"); empty when none.
QString platformArgument(int argc, const char* const* argv)
{
    // The bound leaves room for a value, so a trailing "-platform" is ignored; the first pair
    // found wins.
    for (int index = 1; index + 1 < argc; ++index) {
        if (std::strcmp(argv[index], "-platform") == 0 || std::strcmp(argv[index], "--platform") == 0)
            return QString::fromLocal8Bit(argv[index + 1]);
    }
    return QString();
}

// The variable a platform needs to reach its display; empty when it needs none or has it.
QString missingFor(const QString& platform)
{
    // Drops plugin options after the colon, so "xcb:name=value" is judged as "xcb".
    const QString name = platform.section(u':', 0, 0);
    if (name == QLatin1String("xcb"))
        return isSet("DISPLAY") ? QString() : displayVariable;
    if (name.startsWith(QLatin1String("wayland")))
        return isSet("WAYLAND_DISPLAY") || isSet("WAYLAND_SOCKET") ? QString() : waylandVariable;
    return QString();
}

}  // namespace

QString KRGraphicalSession::missingDisplay(int argc, const char* const* argv)
{
    const QString needs = QStringLiteral("Lumicraft needs a graphical session: ");
    QString given = platformArgument(argc, argv);
    QString source = QStringLiteral("-platform ") + given;
    if (given.isEmpty()) {
        given = qEnvironmentVariable("QT_QPA_PLATFORM");
        source = QStringLiteral("QT_QPA_PLATFORM=") + given;
    }
    QStringList platforms;
    for (const QString& platform : given.split(u';')) {
        if (!platform.trimmed().isEmpty())
            platforms << platform.trimmed();
    }
    // A list with nothing but separators, such as ";", also lands here and counts as no choice.
    if (platforms.isEmpty()) {
        if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
            return QString();
        return needs + QStringLiteral("DISPLAY (X11) and WAYLAND_DISPLAY (Wayland) are both unset.");
    }
    QStringList missing;
    for (const QString& platform : platforms) {
        const QString variable = missingFor(platform);
        if (variable.isEmpty())
            return QString();
        // "wayland;wayland-egl" reports its variable once. missingFor knows two names, so
        // "neither" below fits any longer list.
        if (!missing.contains(variable))
            missing << variable;
    }
    if (missing.size() == 1)
        return needs + source + QStringLiteral(" needs ") + missing.first() + QStringLiteral(", which is not set.");
    return needs + source + QStringLiteral(" needs ") + missing.join(QStringLiteral(" or "))
        + QStringLiteral(", and neither is set.");
}

bool KRGraphicalSession::isReachable(int argc, const char* const* argv)
{
    const QString missing = missingDisplay(argc, argv);
    if (missing.isEmpty())
        return true;
    std::fprintf(stderr, "%s\n", missing.toLocal8Bit().constData());
    return false;
}
