#include "KRAddressPrefixGroup.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

struct PrefixGroup
{
    char16_t head;
    const char16_t* members;
};

// Heads in ascending code order, ＃ last.
constexpr std::array<PrefixGroup, 49> prefixGroups{{
    {u'あ', u"ぁあァアｧｱ"},
    {u'い', u"ぃいィイｨｲ"},
    {u'う', u"ぅうゥウｩｳゔヴ"},
    {u'え', u"ぇえェエｪｴ"},
    {u'お', u"ぉおォオｫｵ"},
    {u'か', u"かがゕカガｶヵ"},
    {u'き', u"きぎキギｷ"},
    {u'く', u"くぐクグｸ"},
    {u'け', u"けげケゲｹゖヶ"},
    {u'こ', u"こごコゴｺ"},
    {u'さ', u"さざサザｻ"},
    {u'し', u"しじシジｼ"},
    {u'す', u"すずスズｽ"},
    {u'せ', u"せぜセゼｾ"},
    {u'そ', u"そぞソゾｿ"},
    {u'た', u"ただタダﾀ"},
    {u'ち', u"ちぢチヂﾁ"},
    {u'つ', u"っつッツヅｯﾂづ"},
    {u'て', u"てでテデﾃ"},
    {u'と', u"とどトドﾄ"},
    {u'な', u"なナﾅ"},
    {u'に', u"にニﾆ"},
    {u'ぬ', u"ぬヌﾇ"},
    {u'ね', u"ねネﾈ"},
    {u'の', u"のノﾉ"},
    {u'は', u"はばぱハバパﾊ"},
    {u'ひ', u"ひびぴヒビピﾋ"},
    {u'ふ', u"ふぶぷフブプﾌ"},
    {u'へ', u"へべぺヘベペﾍ"},
    {u'ほ', u"ほぼぽホボポﾎ"},
    {u'ま', u"まマﾏ"},
    {u'み', u"みミﾐ"},
    {u'む', u"むムﾑ"},
    {u'め', u"めメﾒ"},
    {u'も', u"もモﾓ"},
    {u'や', u"ゃやャヤｬﾔ"},
    {u'ゆ', u"ゅゆュユｭﾕ"},
    {u'よ', u"ょよョヨｮﾖ"},
    {u'ら', u"らラﾗ"},
    {u'り', u"りリﾘ"},
    {u'る', u"るルﾙ"},
    {u'れ', u"れレﾚ"},
    {u'ろ', u"ろロﾛ"},
    {u'わ', u"ゎわヮワﾜヷ"},
    {u'ゐ', u"ゐヰヸ"},
    {u'ゑ', u"ゑヱヹ"},
    {u'を', u"をヲｦヺ"},
    {u'ん', u"んンﾝ"},
    {u'＃', u"＃"},
}};

const QHash<char16_t, char16_t>& headOfMember()
{
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> heads;
        for (const PrefixGroup& group : prefixGroups) {
            for (const char16_t* member = group.members; *member != 0; ++member)
                heads.insert(*member, group.head);
        }
        return heads;
    }();
    return table;
}

}  // namespace

char16_t KRAddressPrefixGroup::groupPrefixUnicodeWithString(const QString& reading)
{
    if (reading.isEmpty())
        return otherHead;
    return headOfMember().value(reading.at(0).unicode(), otherHead);
}

void KRAddressPrefixGroup::sortToGroupWithList(QList<KRAddressDataInfo>& list)
{
    QList<KRAddressDataInfo> withoutReading;
    QHash<char16_t, QList<KRAddressDataInfo>> byHead;
    for (KRAddressDataInfo& info : list) {
        const QString& reading = info.nameSet().nameKana();
        if (reading.isEmpty())
            withoutReading.append(std::move(info));
        else
            byHead[groupPrefixUnicodeWithString(reading)].append(std::move(info));
    }
    QList<KRAddressDataInfo> ordered;
    ordered.reserve(list.size());
    for (const PrefixGroup& group : prefixGroups)
        ordered.append(byHead.value(group.head));
    ordered.append(withoutReading);
    list = std::move(ordered);
}

QMap<QString, QString> KRAddressPrefixGroup::addressPrefixWithAddressList(const QList<KRAddressDataInfo>& list)
{
    QMap<QString, QString> prefixes;
    char16_t previous = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const char16_t head = groupPrefixUnicodeWithString(list.at(i).nameSet().nameKana());
        if (head != previous) {
            prefixes.insert(QString::number(i), QString(QChar(head)));
            previous = head;
        }
    }
    return prefixes;
}
