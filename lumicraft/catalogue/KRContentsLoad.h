#pragma once

#include "KRCategoryGroupInfo.h"
#include "KRManagePerContentsInfo.h"

#include <memory>

// The catalogue as one load builds it from the four sources, aside from the one in use.
struct KRContentsSnapshot
{
    std::shared_ptr<KRManagePerContentsInfo> templateContentsInfo = std::make_shared<KRManagePerContentsInfo>();
    std::shared_ptr<KRManagePerContentsInfo> stampContentsInfo = std::make_shared<KRManagePerContentsInfo>();
    std::shared_ptr<KRManagePerContentsInfo> backgroundContentsInfo = std::make_shared<KRManagePerContentsInfo>();
    std::shared_ptr<KRCategoryGroupInfo> categoryGroupInfo;
    // Why the list of custom templates stands there unread, naming the file; empty when it read.
    QString unreadCustomTemplateList;
};

// One load of the catalogue: the application resources, the machine-wide template folder, each
// downloaded folder in listing order, then the custom templates; then the sort and the groups.
class KRContentsLoad
{
public:
    explicit KRContentsLoad(const QString& resourcePath)
        : mResourcePath(resourcePath)
    {
    }

    // Runs every step; true when the resources and the machine-wide folder both loaded.
    bool run();
    const KRContentsSnapshot& snapshot() const { return mSnapshot; }

    bool loadEmbeddedTemplate();
    bool loadInternalContents();
    bool loadDownloadContents();
    bool loadCustomContents();
    // Merges the "templates", "stamps" and "backgrounds" folders of a content root; false only
    // when the root does not exist.
    bool loadContentsWithRootPath(const QString& rootPath);
    // The root categories of one folder, each with the non-root categories it names as children.
    static KRManagePerContentsInfo::Categories includeSubCategoryInRoot(const KRManagePerContentsInfo::Categories& categories);
    void sortCategoriesByPriority();
    void loadCategoryGroupInfo();

private:
    QString mResourcePath;
    KRContentsSnapshot mSnapshot;
};
