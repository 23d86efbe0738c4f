#pragma once

#include "CQORAPPreference.h"

#include <optional>
#include <string>
#include <vector>

class CQORAPDataManager;
class CQORAPSystem;

// Captions of setting values. A caption comes from the library's own string table for the user's
// language (falling back to English), else from the PPD's own text of the choice, else it is the
// choice keyword itself.
class CQORAPLocalizeManager
{
public:
    // Loads the string table; a missing table leaves every look-up to the later sources.
    int setupLocalizeManager(CQORAPSystem& system);

    // The caption of a setting value of the printer whose settings manager gives (may be null):
    // 0 with the caption (empty when the value has no choice), or 5 for a setting without captions.
    int getCaptionLocalizedString(const std::string& key, const std::string& value, std::string& caption,
                                  const CQORAPDataManager* manager) const;
    // The own-strings text of a key; none when the table lacks it.
    std::optional<std::string> localizedString(const std::string& key) const;
    // The language whose table is looked for: the first two letters of LANGUAGE, LC_ALL,
    // LC_MESSAGES or LANG, else "en".
    static std::string preferredLanguage();

    CQORAPSystem* getSystem() const { return mQORAPSystemP; }

private:
    // The caption of a choice of an option: own strings, the PPD's text, the keyword.
    std::string choiceCaption(const std::string& option, const std::string& choice, const CQORAPDataManager* manager) const;

    CQORAPPreference mCapsbridgeBundle;
    CQORAPSystem* mQORAPSystemP = nullptr;
};
