// Prints "<language>|<country or -none->|<isJapan>|<isAmerican>" for the process locale.

#include "WNSystemPreferenceManager.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Must come before the manager is asked: on Unix, constructing the application object adopts
    // the locale set in the environment.
    QCoreApplication app(argc, argv);
    const WNSystemPreferenceManager& manager = WNSystemPreferenceManager::sharedManager();
    // The two flags pass through arg() as integers and print as 1 or 0.
    const QString line = QStringLiteral("%1|%2|%3|%4")
                             .arg(manager.languageCode(), manager.countryCode().value_or(QStringLiteral("-none-")))
                             .arg(manager.isJapan())
                             .arg(manager.isAmerican());
    std::printf("%s\n", line.toUtf8().constData());
    return 0;
}
