#pragma once

#include "CMorvaneOrderedMap.h"
#include "CQORAPPreference.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// The bridge between the SDK's item keys with numeric values and the PPD's option and choice
// keywords: the conversion table "PPDConvertTable.plist" of the library's resources.
//
// Every look-up that finds nothing answers none (or an empty list); a caller then keeps the PPD's
// default rather than sending some other choice.
class CQORAPConvertManager : public CQORAPPreference
{
public:
    using ItemValues = CMorvaneOrderedMap<std::string>;

    // Loads the table from the library's resources; always 0 (a missing table shows up later).
    int setupConvertManager() { return loadConvertTable(); }
    int loadConvertTable();
    // Loads the table from a given file; 0 or -50.
    int loadConvertTableFromPath(const std::string& path) { return loadPreference(path); }

    // The root dictionary; null when nothing is loaded or the root is not a dictionary.
    plist_t convertTable() const;
    plist_t choiceRelationTable() const;
    plist_t optionRelationTable() const;
    plist_t marginsRelationTable() const;
    plist_t choiceRelationByPPDOption(const std::string& option) const;

    std::optional<std::string> ppdOptionKeyFromKRIJItemKey(const std::string& itemKey) const;
    // Every item key carried by the option, in the table's order.
    std::vector<std::string> krijItemKeyFromPPDOption(const std::string& option) const;
    // The entry of a choice: item key -> value; empty when the table has none.
    ItemValues krijItemKeysAndValues(const std::string& option, const std::string& choice) const;
    std::optional<std::string> krijItemValueFromPPDOptionAndChoice(const std::string& option, const std::string& itemKey,
                                                                   const std::string& choice) const;
    // The first choice that sets the item key to the value; for "KRIJ_Size" without its
    // borderless ending (".Borderless" or ".Fullbleed").
    std::optional<std::string> choiceKeyFromKRIJItemKeyAndValue(const std::string& itemKey, const std::string& value) const;
    // The same among the offered choices, endings left alone.
    std::optional<std::string> choiceKeyFromKRIJItemKeyValueAndPPDChoices(const std::string& itemKey, const std::string& value,
                                                                          const std::vector<std::string>& ppdChoices) const;
    // The item values the offered choices set, each once, in the order first produced.
    std::vector<std::string> krijItemValuesForDataRange(const std::string& itemKey, const std::string& option,
                                                        const std::vector<std::string>& choices) const;
    // "KRIJ_<size>_<source>" of a "PageSize" choice.
    std::optional<std::string> krijPageSizeKey(const std::string& choice) const;
    // The "PageSize" choice among the PPD's size names for a source and size.
    std::optional<std::string> pageSizeChoice(const std::string& source, const std::string& size,
                                              const std::vector<std::string>& ppdPaperSizeNames) const;
    // Whether the names hold the name. The names are a set: a network printer's PPD may offer
    // thousands of sizes, each looked for once per choice of the table.
    static bool isSupporPPDSize(const std::unordered_set<std::string>& names, const std::string& name);
    plist_t marginsRelationByDataIDKey(const std::string& key) const;
    // The margins value of a source ("KRIJ_PSrc") or the source of a margins value ("Margins").
    std::optional<std::string> convertMarginsRelationValue(const std::string& key, const std::string& value) const;
    // With exactly three quality values the SDK's numbers are the table's plus 1.
    static long convertQualityIDToQorDefinedID(int value, unsigned qualityRangeCount);
    static long convertQualityIDToPPDDefinedID(int value, unsigned qualityRangeCount);
    // String IDs of the caption call: 1 "KRIJ_PSrc", 2 "KRIJ_Size", 3 "KRIJ_Medi",
    // 4 "KRIJ_APri", 7 "KRIJ_FdSo"; none for any other.
    static std::optional<std::string> convertQorGetStringIDToKRIJDataID(long stringID);

private:
    // Visits the choices of an option's relation in table order until visit answers true.
    template<typename Visit>
    void forEachChoice(const std::string& option, Visit visit) const;
};
