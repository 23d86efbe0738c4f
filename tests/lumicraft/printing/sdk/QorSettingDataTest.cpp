/*
 * Checks that a setting converts to and from its dictionary form without loss, that a copy is
 * independent of its source, and that a driver message object holds no disc message until one is
 * set.
 */
#include "sdk/KRDriverMessage.h"
#include "sdk/QorSettingData.h"

#include <gtest/gtest.h>

TEST(QorSettingData, readsAndWritesItsDictionaryForm)
{
    const QorSettingData valueOnly(QVariantMap{{"Value", 29}});
    EXPECT_TRUE(valueOnly.displayName().isNull());
    EXPECT_EQ(valueOnly.value(), 29);
    // A null caption gets no "DisplayName" key at all, and the int 29 comes back as a qint64.
    EXPECT_EQ(valueOnly.dictionaryRepresentation(), (QVariantMap{{"Value", qint64(29)}}));

    const QorSettingData none{QVariantMap{}};
    EXPECT_TRUE(none.displayName().isNull());
    EXPECT_EQ(none.value(), 0);

    // 1 << 40 does not fit in 32 bits, so a round trip that narrowed the value would fail here.
    const QorSettingData captioned(QVariantMap{{"DisplayName", "Glossy"}, {"Value", qint64(1) << 40}});
    const QorSettingData readBack(captioned.dictionaryRepresentation());
    EXPECT_EQ(readBack.displayName(), "Glossy");
    EXPECT_EQ(readBack.value(), qint64(1) << 40);
}

TEST(QorSettingData, copyKeepsItsOwnCaption)
{
    QorSettingData original("Plain", 0);
    QorSettingData copy = original;
    original.setDisplayName("Changed");
    EXPECT_EQ(copy.displayName(), "Plain");
    EXPECT_EQ(copy.value(), 0);
}

TEST(KRDriverMessage, startsWithoutMessage)
{
    KRDriverMessage message;
    EXPECT_FALSE(message.discModeMessage().has_value());
    message.setDiscModeMessage("Insert the disc tray");
    EXPECT_EQ(message.discModeMessage(), "Insert the disc tray");
}
