#pragma once

#include "KRNavigationServices.h"
#include "KRTemplateFunction.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class KRCategoryInfo;
class KRContentsObjectInfo;

// What the user has chosen on the way to the edit page (purpose, design, paper size, orientation),
// which page the main window shows and the pages to go back to, and the purpose rules that decide
// the road through the pages. The page controllers themselves come from factories the program
// registers, so this model knows pages only by number. Main thread only.
class KRNavigationManager : public KRNavigationServices
{
public:
    KRNavigationManager();

    // The single instance, made on first use.
    static KRNavigationManager& sharedManager();
    // Installs the single instance as the navigation services.
    static void installShared();

    void registerPageFactory(Page page, PageFactory factory) override;

    // ---- Page controllers (each new; null when there is none to go to)
    std::unique_ptr<QObject> nextPageController() const;
    std::unique_ptr<QObject> previousPageController() const;
    std::unique_ptr<QObject> homePageController() const;
    std::unique_ptr<QObject> designSelectPageController() const;
    std::unique_ptr<QObject> editPageController() const;
    // The page number the next or previous page controller would show; PageNone for none.
    Page nextPage() const;
    Page previousPage() const;

    // Records that the main window now shows the page; going back drops the last history entry.
    void fixdReplacePage(quint64 page, bool isReturn);
    void refreshSelectionAndCache() override;
    // The page's usage-tracking name; null for no page.
    QString getAnalyticsTransitionID() const;

    // ---- Purpose rules (all false with no purpose selected)
    bool isSelectedCategoryWithID(const QString& categoryId) const;
    bool isSelectedCategoryWithPrefix(const QString& prefix) const;
    bool isSelectedCategoryWithFunctionID(KRTemplateFunction function) const;
    bool isSelectSimpleEditCategory() const override;
    bool isSelectFreeLayoutCategory() const;
    bool isSelectIDCardCategory() const override;
    bool isSelectPhotoBookCategory() const override;
    bool isIDPhotoCategory() const;
    bool isSelectFixedContentsCategory() const override;
    bool isSkipLayoutSelectCategory() const override;
    // Whether choosing that purpose skips the design page (the rule above, for a purpose not chosen yet).
    static bool skipsLayoutSelect(const KRCategoryInfo& category);
    bool isSelectableOrientationCategory() override;
    bool isCustomTemplateSupportCategory() const override;

    // ---- Selection
    bool isSchemeToSupportGoback() const override { return mIsSchemeToSupportGoback; }
    void setIsSchemeToSupportGoback(bool value) { mIsSchemeToSupportGoback = value; }
    bool isWebViewLoated() const override { return mIsWebViewLoated; }
    void setIsWebViewLoated(bool value) override { mIsWebViewLoated = value; }
    std::shared_ptr<KRCategoryInfo> selectedCategoryInfo() const override { return mSelectedCategoryInfo; }
    bool hasSelectedCategory() const override { return mSelectedCategoryInfo != nullptr; }
    void setSelectedCategoryInfo(const std::shared_ptr<KRCategoryInfo>& category) override { mSelectedCategoryInfo = category; }
    std::optional<QString> schemedSubCategoryID() const override { return mSchemedSubCategoryID; }
    void setSchemedSubCategoryID(const std::optional<QString>& id) { mSchemedSubCategoryID = id; }
    std::shared_ptr<KRContentsObjectInfo> selectedContentsInfo() const override { return mSelectedContentsInfo; }
    void setSelectedContentsInfo(const std::shared_ptr<KRContentsObjectInfo>& contents) override { mSelectedContentsInfo = contents; }
    quint64 currentPage() const { return mCurrentPage; }
    const QList<quint64>& previousPages() const { return mPreviousPages; }

    // ---- What the edit session asks
    std::optional<QString> selectedContentsObjectPath() override;
    std::optional<QString> selectedPaperSizeID() override { return mSelectedPaperSizeID; }
    void setSelectedPaperSizeID(const std::optional<QString>& paperSizeId) override { mSelectedPaperSizeID = paperSizeId; }
    KROrientation selectedOrientation() override { return mSelectedOrientation; }
    void setSelectedOrientation(KROrientation orientation) override { mSelectedOrientation = orientation; }
    void selectRootCategoryOfTemplateID(const QString& templateId) override;

private:
    std::unique_ptr<QObject> makePage(Page page) const;
    // The selection and history cleared, without telling the other services.
    void refreshSelectionAndCacheFields();

    std::map<Page, PageFactory> mPageFactories;
    bool mIsSchemeToSupportGoback = false;
    bool mIsWebViewLoated = false;
    std::shared_ptr<KRCategoryInfo> mSelectedCategoryInfo;
    std::optional<QString> mSchemedSubCategoryID;
    std::shared_ptr<KRContentsObjectInfo> mSelectedContentsInfo;
    std::optional<QString> mSelectedPaperSizeID;
    KROrientation mSelectedOrientation = KROrientation::portrait;
    quint64 mCurrentPage = PageNone;
    QList<quint64> mPreviousPages;
};
