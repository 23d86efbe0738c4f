/*
 * Saves and deletes the user's own templates on disk, without touching the catalogue held in
 * memory. A save passes through three places under the custom folder: the entry in the
 * "_info.json" list, the thumbnail under infofiles/<category id>, and the zipped template file in
 * the category's own folder. A delete goes through the same places, the list again first. Both
 * read the list through KRCustomTemplateList before changing anything and give up when it does not
 * read, so an unreadable list is never replaced by a shorter one. The template's templateId serves
 * as the category id throughout.
 */
#include "KRContentsCategoryInfo.h"
#include "KRContentsManager.h"
#include "KRCustomTemplateList.h"
#include "KRFileUtils.h"
#include "KRPath.h"
#include "KRSafePath.h"
#include "KRTemplateInfo.h"
#include "KRUsersFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Given only to a custom category made by a save; one already in the list keeps the priority it
// has.
constexpr qint64 customCategoryPriority = 1;

// Layouts that are null or have no paper id are skipped. A template without a layout list gives an
// empty list, not an absent one, and a paper used by two layouts appears twice.
QStringList paperSizeIdsOf(const KRTemplateInfo& templateInfo)
{
    QStringList papers;
    for (const auto& layout : templateInfo.paperSizeList().value_or(KRRecordList<KRTemplatePaperSizeObject>())) {
        if (layout && layout->paperSizeId())
            papers.append(*layout->paperSizeId());
    }
    return papers;
}

// infofiles/<category id> of the custom folder; empty when the id is refused.
QString customInfoFolder(const QString& categoryId)
{
    const QString info = KRSafePath::childPath(KRPath::customTemplatesPath(), QStringLiteral("infofiles"));
    return KRSafePath::childPath(info, categoryId);
}

}  // namespace

// The list comes first, so an unreadable one stops the save before any thumbnail or template file
// is written. The top category must be in the loaded catalogue, because a new custom category
// takes its root id and function from it.
bool KRContentsManager::saveCustomTemplate(const KRTemplateInfo& templateInfo, const QString& topCategoryID,
                                           const QImage& thumbnail, WNError* error)
{
    const auto root = categoryInfoWithID(topCategoryID);
    if (!root)
        return WNError::fail(error, 1, QStringLiteral("The purpose of the template is not in the catalogue."));
    if (!saveCustomCategoryWithInfo(*root, templateInfo, error))
        return false;
    // The result is ignored on purpose of the flow: a template whose picture could not be written
    // still counts as saved, while a missing template file does not.
    saveCustomTemplateThumbnail(thumbnail, templateInfo);
    const QString folder = KRSafePath::childPath(KRPath::customTemplatesPath(), templateInfo.templateId().value_or(QString()));
    if (folder.isEmpty() || !saveCustomTemplateFile(templateInfo, folder))
        return WNError::fail(error, 1, QStringLiteral("The template file could not be written."));
    return true;
}

// Finds or makes the category whose id is the template's templateId, then updates or appends the
// entry with the template's file name, and writes the whole list back.
bool KRContentsManager::saveCustomCategoryWithInfo(const KRCategoryInfo& rootCategory, const KRTemplateInfo& templateInfo,
                                                   WNError* error)
{
    const QString categoryId = templateInfo.templateId().value_or(QString());
    if (!KRUsersFolder::make(KRPath::customTemplatesPath()) || customInfoFolder(categoryId).isEmpty())
        return WNError::fail(error, 1, QStringLiteral("The folder of your custom templates cannot be made."));
    const auto record = KRCustomTemplateList::read(error);
    if (!record)
        return false;
    // This is a copy of the list, but its elements are shared pointers. Changes to a category
    // found here therefore reach the record directly, while an appended category has to be handed
    // back with setCategories.
    auto categories = record->categories();
    auto custom = std::find_if(categories.begin(), categories.end(),
                               [&](const auto& category) { return category->categoryId() == categoryId; });
    std::shared_ptr<KRCustomCategoryInfo> category;
    if (custom != categories.end()) {
        category = *custom;
    } else {
        category = std::make_shared<KRCustomCategoryInfo>(categoryId, rootCategory.categoryId().value_or(QString()));
        category->setFunction(rootCategory.function());
        category->setPriority(customCategoryPriority);
        categories.append(category);
        record->setCategories(categories);
    }
    auto entry = std::make_shared<KRContentsObjectInfo>();
    entry->setFileName(templateInfo.fileName());
    entry->setThumbnail(templateInfo.thumbnail());
    entry->setPaperSizeIds(paperSizeIdsOf(templateInfo));
    entry->setIsNewContents(false);
    auto objects = category->objects();
    // The file name identifies an entry within its category. Saving under the same name again
    // refreshes the first matching entry in place, so the list keeps its order and gains no
    // duplicate; only a new name is appended.
    auto same = std::find_if(objects.begin(), objects.end(),
                             [&](const auto& object) { return object->fileName() == entry->fileName(); });
    if (same != objects.end()) {
        (*same)->setThumbnail(entry->thumbnail());
        (*same)->setPaperSizeIds(entry->paperSizeIds());
        (*same)->setIsNewContents(entry->isNewContents());
    } else {
        objects.append(entry);
        category->setObjects(objects);
    }
    return saveCustomInfoJsonWithData(*record, error);
}

bool KRContentsManager::saveCustomTemplateThumbnail(const QImage& thumbnail, const KRTemplateInfo& templateInfo)
{
    const QString folder = customInfoFolder(templateInfo.templateId().value_or(QString()));
    if (folder.isEmpty() || !KRUsersFolder::make(folder))
        return false;
    // The picture replaces the earlier one in one step; a folder standing there is not ours to remove.
    const QString path = KRSafePath::childPath(folder, templateInfo.thumbnail().value_or(QString()));
    return !path.isEmpty() && KRFileUtils::writePNGImage(thumbnail, path);
}

bool KRContentsManager::saveCustomTemplateFile(const KRTemplateInfo& templateInfo, const QString& rootPath)
{
    // The name is checked before the folder is made, so a refused file name leaves no empty
    // category folder behind.
    const QString archive = KRSafePath::childPath(rootPath, templateInfo.fileName().value_or(QString()));
    if (archive.isEmpty() || !KRUsersFolder::make(rootPath))
        return false;
    const QString staging = KRPath::makeUniqueTemporaryFolder(QStringLiteral("CustomTemplate"));
    if (staging.isEmpty())
        return false;
    // The template's JSON goes into a temporary folder of its own as "_info.json", and that folder
    // is what gets zipped. The zip runs only when the JSON was written, and the folder is removed
    // on the next line whether or not either step worked.
    const bool saved = KRFileUtils::saveJsonWithDictionaryData(templateInfo.dictionaryRepresentation(),
                                                               staging + QStringLiteral("/_info.json"))
        && mArchiveTool.zip(archive, staging);
    KRPath::removeDirectoryWithPath(staging);
    return saved;
}

bool KRContentsManager::saveCustomInfoJsonWithData(const KRCustomContentsCategoryInfo& record, WNError* error)
{
    KRFileUtils::Error written;
    if (KRFileUtils::saveJsonWithDictionaryData(record.dictionaryRepresentation(), KRCustomTemplateList::path(), &written))
        return true;
    return WNError::fail(error, 1,
                         QStringLiteral("The list of your custom templates (%1) could not be written: %2")
                             .arg(QDir::toNativeSeparators(KRCustomTemplateList::path()), written.message));
}

// The file is read only when the last load left a reason. A list that has been removed counts as
// read, since KRCustomTemplateList then answers with an empty one. Only the reason is cleared; the
// catalogue in memory stays as it was.
bool KRContentsManager::customTemplateListReadsAgain()
{
    if (mSnapshot.unreadCustomTemplateList.isEmpty() || !KRCustomTemplateList::read())
        return false;
    mSnapshot.unreadCustomTemplateList.clear();
    return true;
}

bool KRContentsManager::deleteCustomTemplate(const QString& fileName, const QString& categoryID, WNError* error)
{
    // The thumbnail's name is derived from the file name by replacing the last suffix:
    // "card.v2.zip" leads to "card.v2.png". Both paths are worked out and checked before the list
    // is read, so a refused name changes nothing.
    const QString thumbnail
        = KRSafePath::childPath(customInfoFolder(categoryID), QFileInfo(fileName).completeBaseName() + QStringLiteral(".png"));
    const QString file = KRSafePath::childPath(KRSafePath::childPath(KRPath::customTemplatesPath(), categoryID), fileName);
    if (thumbnail.isEmpty() || file.isEmpty())
        return WNError::fail(error, 1, QStringLiteral("\"%1\" is not one of your custom templates.").arg(fileName));
    const auto record = KRCustomTemplateList::read(error);
    if (!record)
        return false;
    auto categories = record->categories();
    // Runs from the back because removeAt shifts the later elements down: removing index 1 of
    // three moves the old index 2 to 1, which has already been visited. A category left without
    // templates is dropped from the list as well.
    for (qsizetype index = categories.size() - 1; index >= 0; --index) {
        const auto& category = categories.at(index);
        if (category->categoryId() != categoryID)
            continue;
        // Every entry of the name goes (a hand edit or an older version may have listed the file
        // twice): the file goes, so none of them would lead anywhere.
        auto objects = category->objects();
        objects.removeIf([&](const auto& object) { return object->fileName() == fileName; });
        category->setObjects(objects);
        if (objects.isEmpty())
            categories.removeAt(index);
    }
    record->setCategories(categories);
    // The list is written before anything is removed. If the write fails, the thumbnail and file
    // are still there for the entry that names them.
    if (!saveCustomInfoJsonWithData(*record, error))
        return false;
    // The first removal that fails ends the loop, so when the thumbnail cannot be removed the
    // template file stays too. The list has already been written without the entry by then.
    for (const QString& removed : {thumbnail, file}) {
        if (!KRPath::removeDirectoryWithPath(removed))
            return WNError::fail(error, 1,
                                 QStringLiteral("The template was taken off your list, but \"%1\" could not be removed.")
                                     .arg(QDir::toNativeSeparators(removed)));
    }
    return true;
}
