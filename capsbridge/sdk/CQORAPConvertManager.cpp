/*
 * Translates in both directions between item keys with values and PPD options with choices,
 * reading a property list that loadConvertTable finds through CQORAPBundle. Table look-ups start
 * at convertTable, step down through dictionaryItem and mostly end in stringOf; these pass a null
 * on, so a missing table or key, or a node of the wrong type, ends as none or an empty list.
 * OptionRelationTable maps an item key to its option; ChoiceRelationTable maps option, then
 * choice, then item key to a value. The nodes handed out belong to the loaded tree and must not be
 * freed by callers.
 */
#include "CQORAPConvertManager.h"

#include "CMorvaneResult.h"
#include "CQORAPBundle.h"

#include <algorithm>
#include <cstdlib>

namespace {

plist_t dictionaryItem(plist_t dictionary, const std::string& key)
{
    // Accepting null or a node that is no dictionary lets callers nest these look-ups without
    // checking each level.
    if (!dictionary || plist_get_node_type(dictionary) != PLIST_DICT)
        return nullptr;
    return plist_dict_get_item(dictionary, key.c_str());
}

std::optional<std::string> stringOf(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    // Copies by length, so the result does not depend on the node staying alive.
    return text ? std::optional<std::string>(std::string(text, size_t(length))) : std::nullopt;
}

// Visits every key and value of a dictionary in its order until visit answers true.
template<typename Visit>
void forEachItem(plist_t dictionary, Visit visit)
{
    if (!dictionary || plist_get_node_type(dictionary) != PLIST_DICT)
        return;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    if (!iterator)
        return;
    while (true) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        // A null key marks the end of the dictionary.
        if (!key)
            break;
        const std::string name(key);
        // libplist allocates the key for the caller, so it is freed once copied; the value still
        // belongs to the dictionary.
        std::free(key);
        if (visit(name, value))
            break;
    }
    // Reached from both ways out of the loop, so the iterator is freed after an early stop too.
    std::free(iterator);
}

std::string withoutBorderlessEnding(std::string keyword)
{
    // Removes the first ending found and then stops, so at most one is taken off: "A4.Fullbleed"
    // becomes "A4", and "A4" stays as it is.
    for (const char* ending : {".Borderless", ".Fullbleed"}) {
        const size_t found = keyword.find(ending);
        if (found != std::string::npos) {
            keyword.erase(found, std::char_traits<char>::length(ending));
            break;
        }
    }
    return keyword;
}

}  // namespace

int CQORAPConvertManager::loadConvertTable()
{
    const CQORAPBundle bundle;
    // Neither a missing file nor a failed load changes the status returned; the look-ups simply
    // find nothing afterwards.
    if (const auto path = bundle.pathForResource("PPDConvertTable", "plist"))
        loadPreference(*path);
    return CMorvaneResult::kSuccess;
}

plist_t CQORAPConvertManager::convertTable() const
{
    plist_t root = preferenceData();
    return root && plist_get_node_type(root) == PLIST_DICT ? root : nullptr;
}

plist_t CQORAPConvertManager::choiceRelationTable() const
{
    return dictionaryItem(convertTable(), "ChoiceRelationTable");
}

plist_t CQORAPConvertManager::optionRelationTable() const
{
    return dictionaryItem(convertTable(), "OptionRelationTable");
}

plist_t CQORAPConvertManager::marginsRelationTable() const
{
    return dictionaryItem(convertTable(), "MarginsRelationTable");
}

plist_t CQORAPConvertManager::choiceRelationByPPDOption(const std::string& option) const
{
    return dictionaryItem(choiceRelationTable(), option);
}

// A template defined in this source file can only be instantiated here, which is enough because it
// is private and its callers are all below.
template<typename Visit>
void CQORAPConvertManager::forEachChoice(const std::string& option, Visit visit) const
{
    forEachItem(choiceRelationByPPDOption(option), visit);
}

std::optional<std::string> CQORAPConvertManager::ppdOptionKeyFromKRIJItemKey(const std::string& itemKey) const
{
    return stringOf(dictionaryItem(optionRelationTable(), itemKey));
}

std::vector<std::string> CQORAPConvertManager::krijItemKeyFromPPDOption(const std::string& option) const
{
    std::vector<std::string> result;
    forEachItem(optionRelationTable(), [&](const std::string& itemKey, plist_t value) {
        // Comparing an empty optional with a string gives false, so entries that are not text are
        // skipped.
        if (stringOf(value) == option)
            result.push_back(itemKey);
        // Answering false keeps the visit going, since several item keys may name the same option.
        return false;
    });
    return result;
}

CQORAPConvertManager::ItemValues CQORAPConvertManager::krijItemKeysAndValues(const std::string& option,
                                                                             const std::string& choice) const
{
    ItemValues result;
    forEachItem(dictionaryItem(choiceRelationByPPDOption(option), choice), [&](const std::string& itemKey, plist_t value) {
        // Entries that are not text are left out rather than stored as empty values.
        if (const auto text = stringOf(value))
            result.set(itemKey, *text);
        return false;
    });
    return result;
}

std::optional<std::string> CQORAPConvertManager::krijItemValueFromPPDOptionAndChoice(const std::string& option,
                                                                                     const std::string& itemKey,
                                                                                     const std::string& choice) const
{
    return stringOf(dictionaryItem(dictionaryItem(choiceRelationByPPDOption(option), choice), itemKey));
}

std::optional<std::string> CQORAPConvertManager::choiceKeyFromKRIJItemKeyAndValue(const std::string& itemKey,
                                                                                  const std::string& value) const
{
    const auto option = ppdOptionKeyFromKRIJItemKey(itemKey);
    if (!option)
        return std::nullopt;
    std::optional<std::string> found;
    forEachChoice(*option, [&](const std::string& choice, plist_t entry) {
        // A choice that lacks the item key yields none, which differs from any value, so it is
        // passed over like a wrong value.
        if (stringOf(dictionaryItem(entry, itemKey)) != value)
            return false;
        // The table's bordered and borderless choices can share one size value, so the ending is
        // dropped from the answer. The paper source, not the size, tells the two apart.
        found = itemKey == "KRIJ_Size" ? withoutBorderlessEnding(choice) : choice;
        return true;
    });
    return found;
}

std::optional<std::string>
CQORAPConvertManager::choiceKeyFromKRIJItemKeyValueAndPPDChoices(const std::string& itemKey, const std::string& value,
                                                                 const std::vector<std::string>& ppdChoices) const
{
    const auto option = ppdOptionKeyFromKRIJItemKey(itemKey);
    if (!option)
        return std::nullopt;
    // Built once before the visit, so that each choice of the table costs one hash look-up.
    const std::unordered_set<std::string> offered(ppdChoices.begin(), ppdChoices.end());
    std::optional<std::string> found;
    forEachChoice(*option, [&](const std::string& choice, plist_t entry) {
        // A matching choice the printer does not offer is skipped and the search goes on, so a
        // later match can still be used.
        if (stringOf(dictionaryItem(entry, itemKey)) != value || !isSupporPPDSize(offered, choice))
            return false;
        found = choice;
        return true;
    });
    return found;
}

std::vector<std::string> CQORAPConvertManager::krijItemValuesForDataRange(const std::string& itemKey, const std::string& option,
                                                                          const std::vector<std::string>& choices) const
{
    std::vector<std::string> result;
    // Fetched once, as the option stays the same for all choices.
    const plist_t relation = choiceRelationByPPDOption(option);
    for (const std::string& choice : choices) {
        const auto value = stringOf(dictionaryItem(dictionaryItem(relation, choice), itemKey));
        // Different choices may set the same value: values 5, 7, 5 give 5, 7. The linear search
        // keeps the order of first appearance.
        if (value && std::find(result.begin(), result.end(), *value) == result.end())
            result.push_back(*value);
    }
    return result;
}

std::optional<std::string> CQORAPConvertManager::krijPageSizeKey(const std::string& choice) const
{
    const ItemValues entry = krijItemKeysAndValues("PageSize", choice);
    const std::string* size = entry.find("KRIJ_Size");
    const std::string* source = entry.find("KRIJ_PSrc");
    // Both parts are needed for the key; size "7" with source "3" gives "KRIJ_7_3".
    if (!size || !source)
        return std::nullopt;
    return "KRIJ_" + *size + "_" + *source;
}

std::optional<std::string> CQORAPConvertManager::pageSizeChoice(const std::string& source, const std::string& size,
                                                                const std::vector<std::string>& ppdPaperSizeNames) const
{
    const std::unordered_set<std::string> offered(ppdPaperSizeNames.begin(), ppdPaperSizeNames.end());
    std::optional<std::string> found;
    forEachChoice("PageSize", [&](const std::string& choice, plist_t entry) {
        // Tested first because it is a single set look-up, while the comparisons below search the
        // entry twice.
        if (!isSupporPPDSize(offered, choice))
            return false;
        // Size alone is not enough: the same size may appear under several sources, and only the
        // pair selects the right choice.
        if (stringOf(dictionaryItem(entry, "KRIJ_PSrc")) != source || stringOf(dictionaryItem(entry, "KRIJ_Size")) != size)
            return false;
        found = choice;
        return true;
    });
    return found;
}

bool CQORAPConvertManager::isSupporPPDSize(const std::unordered_set<std::string>& names, const std::string& name)
{
    return names.contains(name);
}

plist_t CQORAPConvertManager::marginsRelationByDataIDKey(const std::string& key) const
{
    return dictionaryItem(marginsRelationTable(), key);
}

std::optional<std::string> CQORAPConvertManager::convertMarginsRelationValue(const std::string& key,
                                                                             const std::string& value) const
{
    // The outer key picks the direction of the conversion, and the value is then looked up as a
    // key inside it.
    return stringOf(dictionaryItem(marginsRelationByDataIDKey(key), value));
}

long CQORAPConvertManager::convertQualityIDToQorDefinedID(int value, unsigned qualityRangeCount)
{
    // With three qualities 0, 1, 2 become 1, 2, 3; with any other count the number passes
    // unchanged.
    return qualityRangeCount == 3 ? long(value) + 1 : long(value);
}

long CQORAPConvertManager::convertQualityIDToPPDDefinedID(int value, unsigned qualityRangeCount)
{
    // Reverses convertQualityIDToQorDefinedID only when both are given the same count: with three,
    // 2 becomes 1.
    return qualityRangeCount == 3 ? long(value) - 1 : long(value);
}

std::optional<std::string> CQORAPConvertManager::convertQorGetStringIDToKRIJDataID(long stringID)
{
    switch (stringID) {
    case 1: return std::string("KRIJ_PSrc");
    case 2: return std::string("KRIJ_Size");
    case 3: return std::string("KRIJ_Medi");
    case 4: return std::string("KRIJ_APri");
    case 7: return std::string("KRIJ_FdSo");
    // IDs 5 and 6, inside the span of known ones, also answer none.
    default: return std::nullopt;
    }
}
