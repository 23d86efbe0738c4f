/*
 * Checks the in-memory records of the address book: senders, addresses, name sets, adjust data and
 * fonts. No store file is opened; where storage matters, a KRStoreRow or a JSON string stands
 * between writing and reading. A test usually fills a few fields, sends the record through a copy,
 * a row or a string, and compares the result with ==. Each test builds its own objects, so the
 * tests share no state and can run in any order.
 */
#include "KRAddressDataInfo.h"
#include "KRFontDataInfo.h"
#include "KRSenderDataInfo.h"

#include "KRCustom.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(KRSenderDataInfo, newSenderIsShownAndEmptyWhateverCompanyOrReading)
{
    KRSenderDataInfo sender;
    EXPECT_TRUE(sender.show());
    EXPECT_TRUE(sender.isDataEmpty());
    // None of these three fields counts as data: a company, a reading or a title alone leaves the
    // sender empty. A single name does count, even in joint slot 4 with the other slots blank.
    sender.setCompany(QStringLiteral("ヴァルテ"));
    sender.nameSet().setNameKana(QStringLiteral("やまだ"));
    sender.nameSet().givenName().setTitle(QStringLiteral("様"));
    EXPECT_TRUE(sender.isDataEmpty());
    sender.nameSet().jointName(4).setName(QStringLiteral("花子"));
    EXPECT_FALSE(sender.isDataEmpty());
}

TEST(KRSenderDataInfo, saveIDs)
{
    struct Case
    {
        int function;
        int postCodeLayout;
        const char* expected;
    };
    // Function 5 keeps the ID it is given under either layout. For 1 and 3 the given "T001" is
    // dropped for a shared ID, and "_V2" is added for function 1 with layout 1, but not for
    // function 3 with layout 2.
    const Case cases[]
        = {{5, 0, "T001"}, {5, 1, "T001"}, {1, 1, "OtherSender_V2"}, {1, 0, "OtherSender"}, {3, 2, "OtherSender"}};
    for (const Case& c : cases) {
        EXPECT_EQ(KRSenderDataInfo::adjustSaveID(c.function, QStringLiteral("T001"), c.postCodeLayout),
                  QString::fromLatin1(c.expected))
            << c.function << " " << c.postCodeLayout;
    }
}

TEST(KRAddressDataInfo, everyDirectionButOneIsHorizontal)
{
    KRAddressDataInfo info;
    const QJsonObject data{{QStringLiteral("Address1"), QJsonObject{{QStringLiteral("isColorChanged"), true}}}};
    info.setAdjustData(0, data);
    // Data written under direction 0 must be found under 2 as well, while direction 1 has no value
    // at all, not an empty object.
    EXPECT_EQ(info.getAdjustData(2), data);
    EXPECT_FALSE(info.getAdjustData(1).has_value());

    KRSenderDataInfo sender;
    // Stored with layout 0 and read back with layout 1: function 5 has the same save ID for both,
    // so the entry must be found.
    sender.setAdjustData(1, 5, QStringLiteral("T9"), data, 0);
    EXPECT_EQ(sender.getAdjustData(1, 5, QStringLiteral("T9"), 1), data);
    EXPECT_FALSE(sender.getAdjustData(0, 5, QStringLiteral("T9"), 1).has_value());
}

TEST(KRAdjustData, saveStringRoundTripAndUnreadableText)
{
    const QString empty = KRAdjustData().saveString();
    // Parsed before comparing, so key order and spacing in the text do not matter. Both keys are
    // written even when there is nothing to save.
    const QJsonObject object = QJsonDocument::fromJson(empty.toUtf8()).object();
    EXPECT_EQ(object, (QJsonObject{{QStringLiteral("0"), QJsonObject()}, {QStringLiteral("1"), QJsonObject()}}));
    EXPECT_EQ(KRAdjustData::initWithJsonData(empty), KRAdjustData());

    KRAdjustData adjust;
    adjust.updateHorizontalDataWithSaveID(QStringLiteral("address"),
                                          QJsonObject{{QStringLiteral("path"), QStringLiteral("a/b")}});
    // A slash must be stored bare, as a/b, not in the escaped form that JSON also allows.
    EXPECT_FALSE(adjust.saveString().contains(QStringLiteral("\\/")));
    EXPECT_EQ(KRAdjustData::initWithJsonData(adjust.saveString()), adjust);

    // Text that is no JSON, sides of the wrong type, a top-level array or string and a cut-off
    // object all have to read as empty adjust data.
    for (const char* text : {"not json", "{\"0\": [1], \"1\": 3}", "[1, 2]", "\"text\"", "{\"0\": {"})
        EXPECT_EQ(KRAdjustData::initWithJsonData(QString::fromUtf8(text)), KRAdjustData()) << text;
}

TEST(KRAddressDataInfo, copiesAreDeepAndRowsRoundTrip)
{
    KRAddressDataInfo info;
    info.setPostCode(QStringLiteral("1234567"));
    info.setCompany(QStringLiteral("会社"));
    info.setPrintLog(KRPrintLog::mourning);
    info.nameSet().setNameKana(QStringLiteral("やまだ"));
    info.nameSet().givenName() = KRNameItemSet(0, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("様"));
    info.nameSet().jointName(3).setName(QStringLiteral("花子"));
    info.setAdjustData(1, QJsonObject{{QStringLiteral("k"), 1}});

    KRAddressDataInfo copy = info;
    // Slot 3 was filled before the copy was made, so storage shared between the two records would
    // show here.
    copy.nameSet().jointName(3).setName(QStringLiteral("次郎"));
    EXPECT_EQ(info.nameSet().jointName(3).name(), QStringLiteral("花子"));

    KRStoreRow row;
    info.overwriteToAddressData(row);
    // A field that was never set goes into the row as null, not as empty text.
    EXPECT_TRUE(row.value(QStringLiteral("contact1")).isNull());
    EXPECT_EQ(KRAddressDataInfo::initWithAddressData(QString(), row), info);
}

TEST(KRNameSet, jointNameListKeepsFilledNamesInOrder)
{
    KRNameSet names;
    names.jointName(4).setFamilyName(QStringLiteral("佐藤"));
    names.jointName(2).setName(QStringLiteral("花子"));
    // A title alone does not make a joint name filled, so slot 1 is left out. A family name alone
    // (slot 4) or a given name alone (slot 2) is enough, and the list follows slot numbers, not
    // the order of these calls.
    names.jointName(1).setTitle(QStringLiteral("様"));
    const QList<KRNameItemSet> list = names.jointNameList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).nameType(), 2u);
    EXPECT_EQ(list.at(1).nameType(), 4u);
    // The identifier comes from the slot, not from the place in the list: the second entry is
    // still number 4.
    EXPECT_EQ(list.at(1).familyNameIdentifer(), QStringLiteral("JointFamilyName4"));
    EXPECT_EQ(names.givenName().titleIdentifer(), QStringLiteral("NameTitle"));
}

TEST(KRNameSet, jointNamesNeverSetEqualJointNamesLeftEmpty)
{
    const KRNameSet untouched;
    EXPECT_EQ(untouched.jointName(5).nameType(), 5u);
    KRNameSet touched;
    // Both calls touch a slot without giving it any text. Equality has to go by content, whichever
    // side holds the touched slots.
    touched.jointName(2).setName(QString());
    touched.setJointName(4, KRNameItemSet(4, {}, {}, {}));
    EXPECT_EQ(touched, untouched);
    EXPECT_EQ(untouched, touched);
    // Equality does notice a title alone, although jointNameList skips such a name.
    touched.jointName(5).setTitle(QStringLiteral("様"));
    EXPECT_NE(touched, untouched);
    KRNameSet assigned;
    assigned = touched;
    EXPECT_EQ(assigned, touched);
}

TEST(KRFontDataInfo, colourCodesAndLegacyNames)
{
    KRFontDataInfo red;
    red.setColor(KRColor{1.0, 0.0, 0.0, 1.0});
    EXPECT_EQ(red.fontColorCode(), 0xFFFF0000u);
    // Truncated, not rounded: 0.999 × 255 = 254.7.
    red.setColor(KRColor{0.999, 0.5, 0.0, 1.0});
    // Alpha is the top byte, then red, green and blue; 0.5 × 255 = 127.5 becomes 0x7F.
    EXPECT_EQ(red.fontColorCode(), 0xFFFE7F00u);

    struct Case
    {
        QVariant color;
        QVariant colorCode;
        KRColor expected;
    };
    // A code of 0 leaves the choice to the palette name, and any other code here wins over the
    // name. The same code read as a signed 32-bit number, -16776961, must give the same colour. An
    // unknown name without a code, or no name with code 0, falls back to G1.
    const Case cases[] = {
        {QStringLiteral("B3"), 0, *KRCustom::paletteColor(QStringLiteral("B3"))},
        {QStringLiteral("B3"), qint64(0xFF0000FF), KRCustom::colorWithARGB(0xFF0000FF)},
        {QStringLiteral("B3"), qint64(int32_t(0xFF0000FF)), KRCustom::colorWithARGB(0xFF0000FF)},
        {QStringLiteral("Z9"), QVariant(), KRCustom::G1()},
        {QVariant(), 0, KRCustom::G1()},
    };
    for (const Case& c : cases) {
        const KRStoreRow row{{QStringLiteral("color"), c.color}, {QStringLiteral("colorCode"), c.colorCode}};
        EXPECT_EQ(KRFontDataInfo::initWithAddressData(QStringLiteral("id"), row).color(), c.expected)
            << c.color.toString().toStdString();
    }
}
