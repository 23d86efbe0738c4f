#pragma once

#include "KRNavigationServices.h"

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
    enum Page : quint64 { PageNone = 0, PagePurposeSelection = 1, PageDesignSelection = 2, PageEdit = 3 };
    // Makes a new page controller; the caller owns it.
    using PageFactory = std::function<std::unique_ptr<QObject>()>;

    KRNavigationManager();

    // The single instance, made and installed as the navigation services on first use.
    static KRNavigationManager& sharedManager();

    void registerPageFactory(Page page, PageFactory factory);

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
    bool isSelectedCategoryWithFunctionID(qint64 function) const;
    bool isSelectSimpleEditCategory() const override;
    bool isSelectFreeLayoutCategory() const;
    bool isSelectIDCardCategory() const;
    bool isSelectPhotoBookCategory() const;
    bool isIDPhotoCategory() const;
    bool isSelectFixedContentsCategory() const;
    bool isSkipLayoutSelectCategory() const override;
    bool isSelectableOrientationCategory() override;
    bool isCustomTemplateSupportCategory() const;

    // ---- Selection
    bool isSchemeToSupportGoback() const override { return mIsSchemeToSupportGoback; }
    void setIsSchemeToSupportGoback(bool value) { mIsSchemeToSupportGoback = value; }
    bool isWebViewLoated() const { return mIsWebViewLoated; }
    void setIsWebViewLoated(bool value) { mIsWebViewLoated = value; }
    const std::shared_ptr<KRCategoryInfo>& selectedCategoryInfo() const { return mSelectedCategoryInfo; }
    bool hasSelectedCategory() const override { return mSelectedCategoryInfo != nullptr; }
    void setSelectedCategoryInfo(const std::shared_ptr<KRCategoryInfo>& category) { mSelectedCategoryInfo = category; }
    const std::optional<QString>& schemedSubCategoryID() const { return mSchemedSubCategoryID; }
    void setSchemedSubCategoryID(const std::optional<QString>& id) { mSchemedSubCategoryID = id; }
    const std::shared_ptr<KRContentsObjectInfo>& selectedContentsInfo() const { return mSelectedContentsInfo; }
    void setSelectedContentsInfo(const std::shared_ptr<KRContentsObjectInfo>& contents) { mSelectedContentsInfo = contents; }
    quint64 currentPage() const { return mCurrentPage; }
    const QList<quint64>& previousPages() const { return mPreviousPages; }

    // ---- What the edit session asks
    std::optional<QString> selectedContentsObjectPath() override;
    std::optional<QString> selectedPaperSizeID() override { return mSelectedPaperSizeID; }
    void setSelectedPaperSizeID(const std::optional<QString>& paperSizeId) override { mSelectedPaperSizeID = paperSizeId; }
    qint64 selectedOrientation() override { return mSelectedOrientation; }
    void setSelectedOrientation(qint64 orientation) override { mSelectedOrientation = orientation; }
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
    qint64 mSelectedOrientation = 0;
    quint64 mCurrentPage = PageNone;
    QList<quint64> mPreviousPages;
};
