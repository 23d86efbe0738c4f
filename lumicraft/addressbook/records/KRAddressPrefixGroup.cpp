/*
 * Files address records under kana heads by the first UTF-16 unit of their reading and keeps lists
 * in that order. One constant table drives it all: a hash built from it turns a character into its
 * group's place, which yields both the index head and the rank used in comparisons. A whole list
 * that arrives sorted by reading is regrouped, while a few new records are merged into a list that
 * is already ordered. The index heads come last, because they are read off the ordered list
 * wherever the head changes.
 */
#include "KRAddressPrefixGroup.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

namespace {

struct PrefixGroup
{
    // The members form a null-terminated string; its end is found by the 0 unit, not by a stored
    // length.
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

// Member character → place of its group in prefixGroups.
const QHash<char16_t, int>& groupOfMember()
{
    // Built on the first call and shared afterwards. A character listed in two groups would end up
    // in the later one, since insert() replaces.
    static const QHash<char16_t, int> table = [] {
        QHash<char16_t, int> groups;
        for (int place = 0; place < int(prefixGroups.size()); ++place) {
            for (const char16_t* member = prefixGroups[place].members; *member != 0; ++member)
                groups.insert(*member, place);
        }
        return groups;
    }();
    return table;
}

// Place 48 of 49. This relies on ＃ being the last entry of the table: a group added after it would
// become the catch-all.
constexpr int otherGroup = int(prefixGroups.size()) - 1;

// The place of a reading's group; records without a reading come after every group.
int listPlace(const QString& reading)
{
    // One past the last valid place, so this value ranks a record but must not index prefixGroups.
    if (reading.isEmpty())
        return int(prefixGroups.size());
    // For example, a reading starting with が is found among the members of か and gives place 5,
    // while one starting with a Latin letter is not found and gives 48.
    return groupOfMember().value(reading.at(0).unicode(), otherGroup);
}

// What orders a record in the list: its group's place, then its reading.
struct ListKey
{
    // The key borrows the reading from the record, so the record must outlive it. The place is
    // computed through the pointer, which works because reading is declared before place.
    explicit ListKey(const KRAddressDataInfo& info)
        : reading(&info.nameSet().nameKana())
        , place(listPlace(*reading))
    {
    }
    const QString* reading;
    int place;
};

bool isBefore(const ListKey& a, const ListKey& b)
{
    if (a.place != b.place)
        return a.place < b.place;
    // Only matters among records without a reading: a null text also counts as empty, so both
    // kinds share the last place.
    if (a.reading->isNull() != b.reading->isNull())
        return a.reading->isNull();
    // Within か this puts か (U+304B) before が (U+304C), and both before カ (U+30AB).
    return QStringView(*a.reading).compare(QStringView(*b.reading), Qt::CaseSensitive) < 0;
}

}  // namespace

char16_t KRAddressPrefixGroup::groupPrefixUnicodeWithString(const QString& reading)
{
    // Shares ＃ with unknown characters although listPlace() ranks it lower. As the two groups are
    // neighbours in an ordered list, the index shows one ＃ for both.
    if (reading.isEmpty())
        return otherHead;
    return prefixGroups[groupOfMember().value(reading.at(0).unicode(), otherGroup)].head;
}

bool KRAddressPrefixGroup::isListedBefore(const KRAddressDataInfo& a, const KRAddressDataInfo& b)
{
    return isBefore(ListKey(a), ListKey(b));
}

// The list must already be in isListedBefore() order, as the merge never compares two listed
// records with each other.
void KRAddressPrefixGroup::mergeIntoList(QList<KRAddressDataInfo>& list, QList<KRAddressDataInfo> added)
{
    // Records are large: the new ones are ordered by index, and every record is moved once. Each
    // record's key is found once.
    std::vector<ListKey> keys(added.cbegin(), added.cend());
    std::vector<qsizetype> order(size_t(added.size()));
    std::iota(order.begin(), order.end(), 0);
    // Stability keeps new records with equal keys in their incoming order.
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) { return isBefore(keys[a], keys[b]); });
    QList<KRAddressDataInfo> merged;
    merged.reserve(list.size() + added.size());
    qsizetype listed = 0;
    // Key of the listed record at the front, kept while several new records are compared with it
    // and dropped once that record moves out.
    std::optional<ListKey> listedKey;
    for (const qsizetype next : order) {
        // On a tie the listed record, stored earlier, comes first.
        while (listed < list.size()) {
            if (!listedKey)
                listedKey.emplace(list.at(listed));
            // With い, か listed and う, あ added, あ goes in first, then い passes before う, and か is
            // left for the loop below.
            if (isBefore(keys[next], *listedKey))
                break;
            merged.append(std::move(list[listed++]));
            listedKey.reset();
        }
        merged.append(std::move(added[next]));
    }
    while (listed < list.size())
        merged.append(std::move(list[listed++]));
    list = std::move(merged);
}

void KRAddressPrefixGroup::sortToGroupWithList(QList<KRAddressDataInfo>& list)
{
    // Kept apart because their head would also be ＃, which would mix them into the catch-all
    // group.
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
    // The table, not the hash, decides the order; a head without records contributes an empty
    // list.
    for (const PrefixGroup& group : prefixGroups)
        ordered.append(byHead.value(group.head));
    ordered.append(withoutReading);
    list = std::move(ordered);
}

QMap<QString, QString> KRAddressPrefixGroup::addressPrefixWithAddressList(const QList<KRAddressDataInfo>& list)
{
    QMap<QString, QString> prefixes;
    // 0 is no group's head, so the first row always gets an entry.
    char16_t previous = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const char16_t head = groupPrefixUnicodeWithString(list.at(i).nameSet().nameKana());
        if (head != previous) {
            // Readings starting あ, い, い and ん give "0" → あ, "1" → い, "3" → ん. The keys are text,
            // so the map iterates "10" before "2".
            prefixes.insert(QString::number(i), QString(QChar(head)));
            previous = head;
        }
    }
    return prefixes;
}
