/*
 * Checks how addresses are grouped by the first character of their kana reading: the head found
 * for a reading, the sorting of a list by these groups, and the index that marks where a group
 * begins. The cases are small lists whose records carry nothing but a reading.
 */
#include "KRAddressPrefixGroup.h"

#include <gtest/gtest.h>

namespace {

QList<KRAddressDataInfo> withReadings(const QStringList& readings)
{
    QList<KRAddressDataInfo> list;
    for (const QString& reading : readings) {
        KRAddressDataInfo info;
        info.nameSet().setNameKana(reading);
        list.append(info);
    }
    return list;
}

QStringList readingsOf(const QList<KRAddressDataInfo>& list)
{
    QStringList readings;
    for (const KRAddressDataInfo& info : list)
        readings << info.nameSet().nameKana();
    return readings;
}

}  // namespace

TEST(KRAddressPrefixGroup, ordersByGroupsThenEmptyReadings)
{
    struct Case
    {
        QStringList incoming;
        QStringList expected;
    };
    // Rows of one group keep their incoming order, as かとう and がもう do. Smith comes first but moves
    // behind the kana groups, and an empty reading goes behind the other ＃ rows.
    const Case cases[] = {
        {{"Smith", "あおき", "かとう", "がもう", "やまだ", "アオキ", "ヴぃ", "ﾔﾏﾀﾞ"},
         {"あおき", "アオキ", "ヴぃ", "かとう", "がもう", "やまだ", "ﾔﾏﾀﾞ", "Smith"}},
        {{"", "ーさん", "山田", "わたなべ", "＃1"}, {"わたなべ", "ーさん", "山田", "＃1", ""}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QList<KRAddressDataInfo> list = withReadings(c.incoming);
        KRAddressPrefixGroup::sortToGroupWithList(list);
        EXPECT_EQ(readingsOf(list), c.expected) << c.incoming.join(u',').toStdString();
    }
}

TEST(KRAddressPrefixGroup, headsOfReadings)
{
    // Small, voiced, katakana and half-width forms lead to the plain hiragana, such as づ to つ. A
    // long-vowel mark, kanji, Latin letters and an empty reading give ＃.
    const std::pair<const char*, char16_t> cases[] = {
        {"", u'＃'},   {"ー", u'＃'}, {"漢字", u'＃'}, {"abc", u'＃'}, {"ぁ", u'あ'}, {"ｦ", u'を'},
        {"ヶ", u'け'}, {"ヷ", u'わ'}, {"づ", u'つ'},   {"ﾝ", u'ん'},   {"ｰ", u'＃'},  {"ぴ", u'ひ'},
    };
    for (const auto& [reading, head] : cases)
        EXPECT_EQ(KRAddressPrefixGroup::groupPrefixUnicodeWithString(QString::fromUtf8(reading)), head) << reading;
    EXPECT_EQ(KRAddressPrefixGroup::groupPrefixUnicodeWithString(QString()), u'＃');
}

TEST(KRAddressPrefixGroup, indexHeadsMarkTheFirstRowOfEachGroup)
{
    // アオキ at row 1 continues the あ group and gets no entry, so the keys go from 0 to 2.
    EXPECT_EQ(KRAddressPrefixGroup::addressPrefixWithAddressList(withReadings({"あおき", "アオキ", "かとう", ""})),
              (QMap<QString, QString>{{"0", "あ"}, {"2", "か"}, {"3", "＃"}}));
    // An empty reading continues an open ＃ group.
    EXPECT_EQ(KRAddressPrefixGroup::addressPrefixWithAddressList(withReadings({"Smith", ""})),
              (QMap<QString, QString>{{"0", "＃"}}));
    EXPECT_TRUE(KRAddressPrefixGroup::addressPrefixWithAddressList({}).isEmpty());
}
