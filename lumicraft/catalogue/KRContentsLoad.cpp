/*
 * Builds a catalogue snapshot by merging content roots in a fixed order. Each root passes through
 * loadContentsWithRootPath, which reads its type folders, nests sub-categories under their roots
 * and hands those roots to the matching catalogue; custom templates join the template catalogue
 * only. All steps add to mSnapshot, which is never reset, so one instance is meant for one run,
 * and sorting waits until the last source is in.
 */
#include "KRContentsLoad.h"

#include "KRContentsCategoryInfo.h"
#include "KRCustomTemplateList.h"
#include "KRPath.h"
#include "download/KRFolderReplacement.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

bool KRContentsLoad::run()
{
    const bool result = loadEmbeddedTemplate() && loadInternalContents();
    // The downloaded and custom folders may be absent, so their results do not reach the returned
    // value.
    loadDownloadContents();
    loadCustomContents();
    sortCategoriesByPriority();
    loadCategoryGroupInfo();
    return result;
}

bool KRContentsLoad::loadEmbeddedTemplate()
{
    return loadContentsWithRootPath(mResourcePath);
}

bool KRContentsLoad::loadInternalContents()
{
    return loadContentsWithRootPath(KRPath::templatePath());
}

bool KRContentsLoad::loadDownloadContents()
{
    const QString folder = KRPath::downloadTemplatePath();
    if (!QFileInfo(folder).isDir())
        return false;
    // An update killed while it replaced a folder left the old one aside.
    KRFolderReplacement::restoreInterrupted(folder);
    // Listed after the restore above, so that a folder put back is found in the same load.
    for (const QUrl& entry : KRPath::directoryListOfPaths(folder).value_or(QList<QUrl>())) {
        const QString path = entry.toLocalFile();
        if (QFileInfo(path).isDir())
            loadContentsWithRootPath(path);
    }
    return true;
}

bool KRContentsLoad::loadCustomContents()
{
    const QString folder = KRPath::customTemplatesPath();
    if (!QFileInfo(folder).isDir())
        return false;
    WNError unread;
    const auto custom = KRCustomTemplateList::read(&unread);
    if (!custom) {
        // The load goes on without the custom templates; the message tells this failure apart from
        // a missing folder, which leaves it empty.
        mSnapshot.unreadCustomTemplateList = unread.message;
        return false;
    }
    mSnapshot.templateContentsInfo->addCustomCategories(custom->categories());
    return true;
}

bool KRContentsLoad::loadContentsWithRootPath(const QString& rootPath)
{
    if (rootPath.isEmpty() || !QFileInfo(rootPath).isDir())
        return false;
    const std::pair<const char*, KRManagePerContentsInfo*> types[] = {
        {"templates", mSnapshot.templateContentsInfo.get()},
        {"stamps", mSnapshot.stampContentsInfo.get()},
        {"backgrounds", mSnapshot.backgroundContentsInfo.get()},
    };
    // A type folder whose "_info.json" does not load is skipped and the result stays true, so a
    // root may hold stamps alone.
    for (const auto& [type, catalogue] : types) {
        if (const auto folder = KRContentsCategoryInfo::initWithRootPath(rootPath + u'/' + QLatin1String(type)))
            catalogue->addCategories(includeSubCategoryInRoot(folder->categories()));
    }
    return true;
}

// Joins sub-categories only to roots of the same list; one that no root names is left out of the
// result.
KRManagePerContentsInfo::Categories
KRContentsLoad::includeSubCategoryInRoot(const KRManagePerContentsInfo::Categories& categories)
{
    // The places of the categories that are not roots, by id, in file order.
    QHash<QString, QList<qsizetype>> placesById;
    for (qsizetype place = 0; place < categories.size(); ++place) {
        if (!categories.at(place)->isRoot())
            placesById[categories.at(place)->categoryId().value_or(QString())].append(place);
    }
    KRManagePerContentsInfo::Categories roots;
    for (const auto& root : categories) {
        if (!root->isRoot())
            continue;
        // A root's children keep file order, whatever the order of its sub-ids.
        QList<qsizetype> places;
        const QStringList subids = root->subids().value_or(QStringList());
        // The set drops repeated sub-ids, which would add a child twice, but has no stable order,
        // hence the sort of places below. With the file order root, a, b, a and the sub-ids b, a,
        // the places {2} and {1, 3} become 1, 2, 3.
        for (const QString& id : QSet<QString>(subids.cbegin(), subids.cend()))
            places += placesById.value(id);
        std::sort(places.begin(), places.end());
        KRManagePerContentsInfo::Categories children;
        for (const qsizetype place : places)
            children.append(categories.at(place));
        root->setChildren(children);
        roots.append(root);
    }
    return roots;
}

void KRContentsLoad::sortCategoriesByPriority()
{
    mSnapshot.templateContentsInfo->sortCategoriesByPriority();
    mSnapshot.stampContentsInfo->sortCategoriesByPriority();
    mSnapshot.backgroundContentsInfo->sortCategoriesByPriority();
}

void KRContentsLoad::loadCategoryGroupInfo()
{
    // The downloaded group file wins; the one in the machine-wide folder is read only when that
    // gives none.
    mSnapshot.categoryGroupInfo
        = KRCategoryGroupInfo::initWithJsonPath(KRPath::downloadTemplatePath() + QStringLiteral("/_categoryGroupInfo.json"));
    if (!mSnapshot.categoryGroupInfo) {
        mSnapshot.categoryGroupInfo = KRCategoryGroupInfo::initWithJsonPath(
            KRPath::templatePath() + QStringLiteral("/templates/_categoryGroupInfo.json"));
    }
}
