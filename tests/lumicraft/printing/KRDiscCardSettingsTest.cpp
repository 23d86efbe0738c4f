/*
 * Checks that disc and card settings survive being archived and read back, and what becomes of
 * them when the archive is incomplete, unreadable or wrongly typed. The first tests work on the
 * archive bytes alone, through data() and settingWithData(). The last two go through
 * KRConfigPrinterRecords and the stored defaults, so each opens a FreshAccount before it reads or
 * writes anything.
 */
#include "FreshAccount.h"
#include "KRCardSettings.h"
#include "KRConfig.h"
#include "KRConfigPrinterRecords.h"
#include "KRDiscSettings.h"
#include "KRKeyedArchiver.h"

#include <gtest/gtest.h>

namespace {

KRArchivedObject archivedRoot(const QByteArray& data, const QString& className)
{
    // An archive that cannot be read as className becomes an empty object, so the expectations of
    // the caller fail instead of an empty optional being dereferenced.
    return KRKeyedArchiver::rootObject(data, {className}).value_or(KRArchivedObject());
}

}  // namespace

TEST(KRDiscSettings, freshRecordArchivesItsDefaults)
{
    const KRArchivedObject root = archivedRoot(KRDiscSettings().data(), "KRDiscSettings");
    EXPECT_EQ(root.className(), "KRDiscSettings");
    EXPECT_EQ(root.value("InnerDiameter").toLongLong(), 43);
    EXPECT_EQ(root.value("OuterDiameter").toLongLong(), 116);
    EXPECT_EQ(KRArchivedObject::pointFromValue(root.value("Position")), QPointF(0, 0));
    // A missing key would also read as an empty list, so the presence of the key is checked
    // separately: a record without presets still writes it.
    EXPECT_TRUE(root.contains("Preset"));
    EXPECT_TRUE(root.value("Preset").toList().isEmpty());
}

TEST(KRDiscSettings, roundTripAndIncompletePresetsAreDropped)
{
    KRDiscSettings settings;
    settings.setInnerDiameter(22);
    settings.setOuterDiameter(118);
    // Both numbers are exact in binary, so the comparison after reading holds without a tolerance.
    settings.setPosition({0.5, -1.25});
    settings.setPresetData({std::make_shared<KRDiscPresetInfo>(QString("Small"), 20, 80),
                            std::make_shared<KRDiscPresetInfo>(std::nullopt, 30, 90),
                            std::make_shared<KRDiscPresetInfo>(QString("Large"), 40, 120)});
    const auto read = KRDiscSettings::settingWithData(settings.data());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->innerDiameter(), 22);
    EXPECT_EQ(read->outerDiameter(), 118);
    EXPECT_EQ(read->position(), QPointF(0.5, -1.25));
    // The preset without a name has no "Name" key and is dropped on reading; the next moves up.
    ASSERT_EQ(read->presetData().size(), 2);
    // Large was third when stored and is second now, because the nameless preset between it and
    // Small is gone.
    EXPECT_EQ(read->presetData().at(1)->name(), QString("Large"));

    // An archive without "Preset" and with missing diameters reads zeros and no presets.
    const KRArchivedObject partial({"KRDiscSettings", "NSObject"}, {{"InnerDiameter", 15}});
    const auto sparse = KRDiscSettings::settingWithData(KRKeyedArchiver::archivedData(partial));
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->innerDiameter(), 15);
    EXPECT_EQ(sparse->outerDiameter(), 0);
    EXPECT_TRUE(sparse->presetData().isEmpty());
    // No data at all gives no settings, unlike the partial archive above, which gives a record
    // with zeros.
    EXPECT_FALSE(KRDiscSettings::settingWithData(std::nullopt));
}

TEST(KRDiscSettings, presetSelectionAndRemovalIgnoreBadIndexes)
{
    KRDiscSettings settings;
    settings.setPresetData({std::make_shared<KRDiscPresetInfo>(QString("A"), 20, 80)});
    // With one preset only index 0 is valid: -1 lies before the list, 1 is just past its end and 7
    // well beyond. Both calls must leave the record as it was.
    for (qint64 index : {-1, 1, 7}) {
        settings.setPresetSettingWithPresetIndex(index);
        settings.removePresetWithIndex(index);
    }
    // Still the default; had a bad index picked the preset, this would be 20.
    EXPECT_EQ(settings.innerDiameter(), 43);
    EXPECT_EQ(settings.presetData().size(), 1);
    settings.setPresetSettingWithPresetIndex(0);
    EXPECT_EQ(settings.innerDiameter(), 20);
    EXPECT_EQ(settings.outerDiameter(), 80);
    // Goes back to the defaults of a fresh record, here from the preset's 80 to 116.
    settings.diameterReset();
    EXPECT_EQ(settings.outerDiameter(), 116);
    settings.removePresetWithIndex(0);
    EXPECT_TRUE(settings.presetData().isEmpty());
}

TEST(KRCardSettings, valuesReadBackThroughSinglePrecision)
{
    KRCardSettings settings;
    EXPECT_EQ(settings.longSideAdjustment(), 1.0);
    settings.setLongSideAdjustment(0.3);
    settings.setShortSideAdjustment(1.1);
    const auto read = KRCardSettings::settingWithData(settings.data());
    ASSERT_TRUE(read);
    // The archive holds 0.3 as a double, but reading narrows it to a float. The float nearest to
    // 0.3, widened again, is this number, so an exact comparison with 0.3 would fail.
    EXPECT_EQ(read->longSideAdjustment(), 0.30000001192092896);
    EXPECT_EQ(read->shortSideAdjustment(), double(1.1f));
    // Stored as doubles.
    EXPECT_EQ(archivedRoot(settings.data(), "KRCardSettings").value("LongSideBorderlessMargin").toDouble(), 0.3);

    const KRArchivedObject empty({"KRCardSettings", "NSObject"}, {});
    // A missing key reads as 0.0, not as the 1.0 a fresh record starts with.
    EXPECT_EQ(KRCardSettings::settingWithData(KRKeyedArchiver::archivedData(empty))->shortSideAdjustment(), 0.0);
    read->resetBorderlessAdjustment();
    EXPECT_EQ(read->longSideAdjustment(), 1.0);
}

TEST(KRConfigPrinterRecords, discAndCardRecordsDefaultUntilStored)
{
    // Declared first so that the configuration folder is switched before any record is read; it is
    // switched back when the test ends, after pending writes are done.
    FreshAccount account;
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->outerDiameter(), 116);
    EXPECT_EQ(KRConfigPrinterRecords::cardSettings()->longSideAdjustment(), 1.0);
    auto disc = KRConfigPrinterRecords::discSettings();
    disc->setInnerDiameter(30);
    // The record handed out is a copy of its own: the change to 30 shows in later reads only after
    // setDiscSettings.
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->innerDiameter(), 43);
    KRConfigPrinterRecords::setDiscSettings(disc);
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->innerDiameter(), 30);
}

TEST(KRConfigPrinterRecords, unreadableOrWronglyTypedArchivesGiveTheDefaults)
{
    FreshAccount account;
    const auto archive = [](const char* className, const QVariantMap& values) {
        return KRKeyedArchiver::archivedData(KRArchivedObject({className, "NSObject"}, values));
    };
    // In turn: bytes that are no archive, the class of the other record, a number given as text, a
    // position that is no point, presets that are no list, then the same kinds of damage for the
    // card. One bad value discards the whole record: where a valid inner diameter of 30 stands
    // beside it, 43 is still read.
    const std::pair<const char*, QByteArray> stored[] = {
        {"DiscSettings", QByteArray("garbage")},
        {"DiscSettings", archive("KRCardSettings", {{"InnerDiameter", 30}})},
        {"DiscSettings", archive("KRDiscSettings", {{"InnerDiameter", "30"}})},
        {"DiscSettings", archive("KRDiscSettings", {{"InnerDiameter", 30}, {"Position", 4}})},
        {"DiscSettings", archive("KRDiscSettings", {{"InnerDiameter", 30}, {"Preset", "none"}})},
        {"CardSettings", QByteArray("garbage")},
        {"CardSettings", archive("KRCardSettings", {{"LongSideBorderlessMargin", QVariantList{2.0}}})},
    };
    for (const auto& [key, data] : stored) {
        KRConfig::setUserDefaultWithObject(data, key);
        // Both records are read in every case, so damage to one is also shown not to disturb the
        // other.
        EXPECT_EQ(KRConfigPrinterRecords::discSettings()->innerDiameter(), 43) << key;
        EXPECT_EQ(KRConfigPrinterRecords::cardSettings()->longSideAdjustment(), 1.0) << key;
        // An invalid variant takes the damaged data out of the key, so the next case is judged on
        // its own data.
        KRConfig::setUserDefaultWithObject(QVariant(), key);
    }
    // A preset of the wrong types is dropped like an incomplete one.
    const QVariantList presets{QVariantMap{{"Name", 5}, {"InnerDiameter", 20}, {"OuterDiameter", 100}},
                               QVariantMap{{"Name", "kept"}, {"InnerDiameter", 20}, {"OuterDiameter", 100}}};
    // Unlike a Preset value that is no list, a bad entry inside the list costs only that entry.
    // The diameters of both presets are alike, so the numeric name alone decides which one is
    // dropped.
    KRConfig::setUserDefaultWithObject(archive("KRDiscSettings", {{"Preset", presets}}), "DiscSettings");
    ASSERT_EQ(KRConfigPrinterRecords::discSettings()->presetData().size(), 1);
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->presetData().first()->name(), "kept");
}
