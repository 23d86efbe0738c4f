#pragma once

#include "KRArchiveTool.h"
#include "KRContentsCategoryInfo.h"
#include "KRContentsLoad.h"
#include "WNError.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class KRTemplateInfo;

// The one catalogue of the process: templates, stamps and backgrounds from four sources, and the
// category groups of the purpose page. Each load builds a new catalogue on a pool thread and
// publishes it whole on the main thread, just before its completion, so a reader never sees one
// half built. Lookups answer nothing rather than fail. Custom templates are saved and deleted on
// disk only; the screens load the catalogue again afterwards.
class KRContentsManager
{
public:
    using Completion = std::function<void(bool loaded)>;

    static KRContentsManager& sharedManager();

    // The application resources (source 1): <executable's folder>/../share/lumicraft unless set.
    static QString resourcePath();
    static void setResourcePath(const QString& path);

    // Returns at once; the completion runs on the main thread with YES when the resources and the
    // machine-wide folder both loaded.
    void loadContents(const Completion& completion = {});

    // ---- Lookups over the root template categories, in catalogue order
    std::shared_ptr<KRCategoryInfo> categoryInfoWithID(const QString& categoryId) const;
    std::shared_ptr<KRContentsObjectInfo> fixedContentsWithCategoryID(const QString& categoryId) const;
    // The first design of "LA_SP", used to edit a screen clip.
    std::shared_ptr<KRContentsObjectInfo> simpleEditTemplateInfo() const;
    // "A4" in Japan, else "LT".
    static QString clipEditPaperSizeSN();
    // A fileless object offering the category's available papers, for purposes without a design page.
    std::shared_ptr<KRContentsObjectInfo> skipLayoutSelectContentsWithCategoryID(const QString& categoryId) const;
    std::shared_ptr<KRCategoryInfo> belongRootCategoryInfoToWhichTemplateID(const QString& templateId) const;
    std::shared_ptr<KRContentsObjectInfo> templateObjectWithName(const QString& fileName) const;

    // ---- The user's custom templates
    // The list of custom templates is never written from a file that did not read: when the
    // custom folder's "_info.json" stands there but cannot be read, nothing is saved or deleted and
    // the error (when given) says why; the file and every earlier template stay as they are (see
    // KRCustomTemplateList). Every failure fills the error.
    bool saveCustomTemplate(const KRTemplateInfo& templateInfo, const QString& topCategoryID, const QImage& thumbnail,
                            WNError* error = nullptr);
    // Takes the template off the list (every entry of its file name in the category), then removes
    // its thumbnail and file.
    bool deleteCustomTemplate(const QString& fileName, const QString& categoryID, WNError* error = nullptr);
    // Why the last load found the list of custom templates standing there unread, naming the file;
    // empty when it read or there is none.
    const QString& unreadCustomTemplateList() const { return mSnapshot.unreadCustomTemplateList; }
    // Reads the list of custom templates again when the last load found it unread: true once it reads
    // (mended or removed), the reason then forgotten and its templates shown by the next load; false
    // while it still does not read, or when the last load read it. Main thread.
    bool customTemplateListReadsAgain();
    bool saveCustomCategoryWithInfo(const KRCategoryInfo& rootCategory, const KRTemplateInfo& templateInfo,
                                    WNError* error = nullptr);
    bool saveCustomTemplateThumbnail(const QImage& thumbnail, const KRTemplateInfo& templateInfo);
    bool saveCustomTemplateFile(const KRTemplateInfo& templateInfo, const QString& rootPath);
    bool saveCustomInfoJsonWithData(const KRCustomContentsCategoryInfo& record, WNError* error = nullptr);
    // The zip and unzip runner used to pack custom templates.
    void setArchiveTool(const KRArchiveTool& tool) { mArchiveTool = tool; }

    // ---- Removing saved templates the web template service no longer publishes (every 30 days)
    static void confirmArtwellTemplatePublishing();
    static bool isConfirmArtwellContentsPublishing();

    const std::shared_ptr<KRManagePerContentsInfo>& templateContentsInfo() const { return mSnapshot.templateContentsInfo; }
    const std::shared_ptr<KRManagePerContentsInfo>& stampContentsInfo() const { return mSnapshot.stampContentsInfo; }
    const std::shared_ptr<KRManagePerContentsInfo>& backgroundContentsInfo() const { return mSnapshot.backgroundContentsInfo; }
    const std::shared_ptr<KRCategoryGroupInfo>& categoryGroupInfo() const { return mSnapshot.categoryGroupInfo; }
    void setTemplateContentsInfo(const std::shared_ptr<KRManagePerContentsInfo>& info)
    {
        mSnapshot.templateContentsInfo = info;
    }
    void setStampContentsInfo(const std::shared_ptr<KRManagePerContentsInfo>& info) { mSnapshot.stampContentsInfo = info; }
    void setBackgroundContentsInfo(const std::shared_ptr<KRManagePerContentsInfo>& info)
    {
        mSnapshot.backgroundContentsInfo = info;
    }
    void setCategoryGroupInfo(const std::shared_ptr<KRCategoryGroupInfo>& info) { mSnapshot.categoryGroupInfo = info; }

private:
    KRContentsManager();
    KRManagePerContentsInfo::Categories rootTemplateCategories() const;

    // Absent until the first load.
    KRContentsSnapshot mSnapshot{nullptr, nullptr, nullptr, nullptr, QString()};
    KRArchiveTool mArchiveTool;
};
