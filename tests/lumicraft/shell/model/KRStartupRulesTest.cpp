/*
 * Two tables of inputs and expected answers pin down two startup decisions; the current time is
 * passed in, so the results do not depend on the day the tests run.
 */
#include "KRStartupRules.h"

#include <gtest/gtest.h>

TEST(KRStartupRules, switchesTheRulerOffOnlyAfterVersionsBeforeFour)
{
    // Versions compare by number, not as text: "10.0" sorts before "4.0" as text but must answer
    // false. No version answers false too.
    const std::pair<std::optional<QString>, bool> cases[] = {
        {QString("3.9"), true},  {QString("3.10.2"), true}, {QString("4.0"), false}, {QString("4.0.0"), false},
        {QString("4.1"), false}, {QString("10.0"), false},  {std::nullopt, false},
    };
    for (const auto& [version, off] : cases)
        EXPECT_EQ(KRStartupRules::shouldSwitchRulerOff(version), off) << version.value_or("none").toStdString();
}

TEST(KRStartupRules, downloadsTheConfigurationOncePerCalendarYear)
{
    const auto at = [](int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(12, 0)); };
    const struct
    {
        // A null QDateTime counts like no date at all: the download is due.
        std::optional<QDateTime> last;
        QDateTime now;
        bool download;
    } cases[] = {
        {std::nullopt, at(2026, 6, 1), true},      {at(2025, 12, 31), at(2026, 1, 1), true},
        {at(2026, 1, 1), at(2026, 12, 31), false}, {at(2026, 1, 1), at(2027, 1, 1), true},
        {at(2026, 3, 5), at(2026, 3, 5), false},   {QDateTime(), at(2026, 3, 5), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KRStartupRules::needsAppConfigDownload(c.last, c.now), c.download)
            << (c.last ? c.last->toString(Qt::ISODate).toStdString() : "none") << " -> "
            << c.now.toString(Qt::ISODate).toStdString();
}
