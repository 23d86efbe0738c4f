/*
 * Holds the catalogue snapshot in use and answers template lookups from it. loadContents builds a
 * new snapshot on a pool thread and swaps it in through executeMainThread, so lookups see the old
 * catalogue until then. mSnapshot is used without a lock, so lookups belong on the thread that
 * does the swap. They start from the root template categories and return null when nothing
 * matches.
 */
#include "KRContentsManager.h"

#include "KRUtil.h"
#include "WNSystemPreferenceManager.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

QString& injectedResourcePath()
{
    static QString path;
    return path;
}

}  // namespace

KRContentsManager::KRContentsManager() = default;

KRContentsManager& KRContentsManager::sharedManager()
{
    static KRContentsManager manager;
    return manager;
}

QString KRContentsManager::resourcePath()
{
    if (!injectedResourcePath().isEmpty())
        return injectedResourcePath();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lumicraft");
}

void KRContentsManager::setResourcePath(const QString& path)
{
    injectedResourcePath() = path;
}

void KRContentsManager::loadContents(const Completion& completion)
{
    // Read before the task starts, so a later setResourcePath affects only later loads.
    const QString resources = resourcePath();
    QThreadPool::globalInstance()->start([this, resources, completion] {
        auto load = std::make_shared<KRContentsLoad>(resources);
        const bool loaded = load->run();
        KRUtil::executeMainThread([this, load, loaded, completion] {
            // Replaced before completion runs, so the callback already sees the new catalogue;
            // records that callers still hold stay alive through their shared pointers.
            mSnapshot = load->snapshot();
            if (completion)
                completion(loaded);
        });
    });
}

KRManagePerContentsInfo::Categories KRContentsManager::rootTemplateCategories() const
{
    return mSnapshot.templateContentsInfo ? mSnapshot.templateContentsInfo->categories()
                                          : KRManagePerContentsInfo::Categories();
}

std::shared_ptr<KRCategoryInfo> KRContentsManager::categoryInfoWithID(const QString& categoryId) const
{
    // Only roots are compared, so the id of a sub-category finds nothing here.
    for (const auto& category : rootTemplateCategories()) {
        if (category->categoryId() == categoryId)
            return category;
    }
    return nullptr;
}

std::shared_ptr<KRContentsObjectInfo> KRContentsManager::fixedContentsWithCategoryID(const QString& categoryId) const
{
    const auto category = categoryInfoWithID(categoryId);
    if (!category || category->objects().isEmpty())
        return nullptr;
    return category->objects().first();
}

std::shared_ptr<KRContentsObjectInfo> KRContentsManager::simpleEditTemplateInfo() const
{
    return fixedContentsWithCategoryID(QStringLiteral("LA_SP"));
}

QString KRContentsManager::clipEditPaperSizeSN()
{
    return WNSystemPreferenceManager::sharedManager().isJapan() ? QStringLiteral("A4") : QStringLiteral("LT");
}

std::shared_ptr<KRContentsObjectInfo> KRContentsManager::skipLayoutSelectContentsWithCategoryID(const QString& categoryId) const
{
    const auto category = categoryInfoWithID(categoryId);
    if (!category)
        return nullptr;
    // A new object outside the catalogue, given only paper sizes; these depend on the printer
    // selected at the time of the call.
    auto object = std::make_shared<KRContentsObjectInfo>();
    object->setPaperSizeIds(category->availablePaperSizesForCategory());
    return object;
}

std::shared_ptr<KRCategoryInfo> KRContentsManager::belongRootCategoryInfoToWhichTemplateID(const QString& templateId) const
{
    const QString fileName = templateId + QStringLiteral(".lcpx");
    // objectWithFileName also searches direct children, so a template in a sub-category yields its
    // root. The id "X1" is looked up as "X1.lcpx".
    for (const auto& category : rootTemplateCategories()) {
        if (category->objectWithFileName(fileName))
            return category;
    }
    return nullptr;
}

std::shared_ptr<KRContentsObjectInfo> KRContentsManager::templateObjectWithName(const QString& fileName) const
{
    // Compares the full file name, extension included, with the objects of the roots themselves;
    // their children are not searched.
    for (const auto& category : rootTemplateCategories()) {
        for (const auto& object : category->objects()) {
            if (object->fileName() == fileName)
                return object;
        }
    }
    return nullptr;
}
