/*
 * Turns a settings key and value into text for the user. setupLocalizeManager must run first: it
 * picks one string table by language and keeps the system pointer through which the conversion
 * table is reached. getCaptionLocalizedString then takes one of two paths: paper source and print
 * quality are looked up directly by key and value, while the other keys are first converted to a
 * PPD option and choice, which choiceCaption puts into words.
 */
#include "CQORAPLocalizeManager.h"

#include "CMorvanePPDOption.h"
#include "CMorvanePPDOptionManager.h"
#include "CMorvaneResult.h"
#include "CQORAPBundle.h"
#include "CQORAPConvertManager.h"
#include "CQORAPDataManager.h"
#include "CQORAPSystem.h"

#include <cctype>
#include <cstdlib>

int CQORAPLocalizeManager::setupLocalizeManager(CQORAPSystem& system)
{
    mQORAPSystemP = &system;
    const CQORAPBundle bundle;
    auto path = bundle.pathForResource("Capsbridge." + preferredLanguage() + ".strings", "plist");
    // English stands in for a missing file only: a key absent from the table that was found is not
    // looked up in the English one.
    if (!path)
        path = bundle.pathForResource("Capsbridge.en.strings", "plist");
    if (path)
        mCapsbridgeBundle.loadPreference(*path);
    return CMorvaneResult::kSuccess;
}

std::string CQORAPLocalizeManager::preferredLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // Both leading characters must be letters, so "C.UTF-8" fails here and the next variable
        // is tried, while "de_DE.UTF-8" gives "de". An empty value already fails on its
        // terminator, and the second character is not read.
        if (value && std::isalpha(static_cast<unsigned char>(value[0])) && std::isalpha(static_cast<unsigned char>(value[1]))) {
            std::string language{char(std::tolower(value[0])), char(std::tolower(value[1]))};
            return language == "c" ? "en" : language;
        }
    }
    return "en";
}

std::optional<std::string> CQORAPLocalizeManager::localizedString(const std::string& key) const
{
    plist_t table = mCapsbridgeBundle.preferenceData();
    if (!table || plist_get_node_type(table) != PLIST_DICT)
        return std::nullopt;
    plist_t node = plist_dict_get_item(table, key.c_str());
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return text ? std::optional<std::string>(std::string(text, size_t(length))) : std::nullopt;
}

std::string CQORAPLocalizeManager::choiceCaption(const std::string& option, const std::string& choice,
                                                 const CQORAPDataManager* manager) const
{
    if (auto own = localizedString(choice))
        return *own;
    const auto options = manager ? manager->getPPDOptionManager() : nullptr;
    // A missing manager, option or choice makes each later step null, which ends at the keyword.
    const auto ppdOption = options ? options->ppdOptionForKeyword(option) : nullptr;
    if (const auto ppdChoice = ppdOption ? ppdOption->ppdChoiceForChoice(choice) : nullptr) {
        const std::string& text = ppdChoice->humanReadableText();
        if (!text.empty())
            return text;
    }
    return choice;
}

int CQORAPLocalizeManager::getCaptionLocalizedString(const std::string& key, const std::string& value, std::string& caption,
                                                     const CQORAPDataManager* manager) const
{
    caption.clear();
    // Without a text in the table the look-up key itself becomes the caption: source 3 gives
    // "KRIJ_PSrc_3".
    if (key == "KRIJ_PSrc" || key == "KRIJ_APri") {
        const std::string lookUp = key + "_" + value;
        caption = localizedString(lookUp).value_or(lookUp);
        return CMorvaneResult::kSuccess;
    }
    if (key != "KRIJ_Size" && key != "KRIJ_Medi" && key != "KRIJ_Medi_CUPS" && key != "KRIJ_FdSo")
        return CMorvaneResult::kBadArgument;
    if (!mQORAPSystemP)
        return CMorvaneResult::kSuccess;
    const CQORAPConvertManager& table = mQORAPSystemP->getConvertManager();
    std::optional<std::string> choice;
    // The paper feed is resolved against the printer's own PPD choices, so without a manager there
    // is no choice and the caption stays empty.
    if (key == "KRIJ_FdSo") {
        if (manager)
            choice = table.choiceKeyFromKRIJItemKeyValueAndPPDChoices(key, value, manager->ppdCnoicesWithKRIJItemKey(key));
    } else {
        choice = table.choiceKeyFromKRIJItemKeyAndValue(key, value);
    }
    const auto option = table.ppdOptionKeyFromKRIJItemKey(key);
    if (!choice || !option)
        return CMorvaneResult::kSuccess;  // no choice gives this value: no caption
    caption = choiceCaption(*option, *choice, manager);
    return CMorvaneResult::kSuccess;
}
