/*
 * Turns pages that show one of the given user images white and counts them. The walk over the
 * shared page list takes one of two paths for each entry: a loaded one is changed through its
 * page, any other through the pattern stored in its template record. Both paths use the same test,
 * showsImage(), and the same palette white, so the result does not depend on whether a page has
 * been built.
 */
#include "KRDesignBackgrounds.h"

#include "KRColorPalette.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplateInfo.h"

namespace {
// The palette's white.
const QString whiteColorName = QStringLiteral("G1");

// The stored path is optional, so it is tested before it is read. The match is on the exact
// string: the caller must pass paths spelled as they are stored.
bool showsImage(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern, const QStringList& paths)
{
    return pattern && pattern->type() == KRBackgroundType::userImage && pattern->storedFilePath()
        && paths.contains(*pattern->storedFilePath());
}

// Makes a new pattern on each call, so two whitened pages are not handed the same object.
std::shared_ptr<KRTemplateBackgroundPattern> whitePattern()
{
    auto white = std::make_shared<KRTemplateBackgroundPattern>();
    white->setType(KRBackgroundType::color);
    white->setPatternColor(KRColorPalette::colorWithName(whiteColorName));
    return white;
}
}  // namespace

int KRDesignBackgrounds::whitenPagesShowingImage(const QStringList& paths)
{
    int changed = 0;
    for (const auto& entry : KRPageDataManager::sharedManager().pageDataList()) {
        if (!entry)
            continue;
        if (entry->isLoaded()) {
            const std::shared_ptr<KRPage> page = entry->pageView();
            if (page && showsImage(page->currentBackgroundPattern(), paths)) {
                page->updateBackgroundPattern(whitePattern());
                ++changed;
            }
            // A loaded entry is finished here even when its page did not match; its record is not
            // consulted.
            continue;
        }
        const auto record = entry->templateInfo();
        // Each link of the record may be missing. A null is carried down to the pattern, where
        // showsImage() answers false and the entry is left alone.
        const auto layout = record ? record->editedPaperSize() : nullptr;
        const auto background = layout ? layout->backgroundData() : nullptr;
        const auto pattern = background ? background->backgroundPattern() : nullptr;
        if (showsImage(pattern, paths)) {
            // Changed in place, since the record holds this same pattern object. Dropping the path
            // along with the type leaves no reference to the image in it.
            pattern->setType(KRBackgroundType::color);
            pattern->setPatternColor(KRColorPalette::colorWithName(whiteColorName));
            pattern->setFilePath(std::nullopt);
            ++changed;
        }
    }
    return changed;
}
