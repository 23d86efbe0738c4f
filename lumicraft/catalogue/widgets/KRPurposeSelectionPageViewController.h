#pragma once

#include "KRBasePageViewController.h"
#include "KRPurposeSelectionItem.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class KRBaseCollectionViewController;
class KRCategoryInfo;
namespace Ui {
class KRPurposeSelectionPageViewController;
}

// Page 1 of the main window: the category groups of the catalogue as a list of titles, the
// purposes of the chosen group as three large items followed by a collection of small ones, and
// the printer pop-up. Choosing a purpose records it in the navigation state and asks the main view
// controller to go forward; the going-forward hook shows the paper select sheet and loads the
// design here for fixed-contents and photo-book purposes. The web template service's page shows in
// the program's one web pane; where there is no web pane, its button stays hidden and every web
// step does nothing. Main thread only.
class KRPurposeSelectionPageViewController : public KRBasePageViewController, private KRPurposeSelectionItemDelegate
{
    Q_OBJECT

public:
    // Which right-hand view is shown.
    enum MenuType : quint64 { MenuNone = 0, MenuCategory = 1, MenuWeb = 2 };

    explicit KRPurposeSelectionPageViewController(QWidget* parent = nullptr);
    ~KRPurposeSelectionPageViewController() override;

    void loadView() override;
    QStringList toolbarItemIdentifiers() const override;
    void goNextPagePreviousProcess(const std::function<void(bool)>& completion) override;
    void usageSituationSurveyDidChange() override;

    // ---- Actions and delegate operations
    void collectionViewSelectDidChange(KRBaseCollectionViewController* controller, const QList<int>& indexes);
    void purposeSelectionItemDidClicked(KRPurposeSelectionItem* item) override;
    void printerDidChanged();
    void artwellButtonDidClick();
    void templateUpdateCheck();
    void reloadContents();

    // ---- Steps
    void setFixedContents();
    void setSkipLayoutSelectContentsInfo();
    void setIDCardContents(qint64 response);
    void goNextWithCategoryInfo(const std::shared_ptr<KRCategoryInfo>& category);
    void selectPreviousCategoryGroup();
    void changeMenuView(quint64 menuType);
    void loadWebView();
    void initCategoryGroupView();
    void initCategoryCollectionView();
    void showPaperSelect(const std::function<void(qint64 response)>& completion);
    // The web service needs a web pane and a left-to-right interface.
    bool isDisplayArtwell() const;

    quint64 currentMenuType() const { return mCurrentMenuType; }
    KRBaseCollectionViewController* groupCollectionViewComtroller() const { return mGroupCollectionViewComtroller; }
    KRBaseCollectionViewController* collectionViewComtroller() const { return mCollectionViewComtroller; }
    QList<KRPurposeSelectionItem*> categoryItems() const;
    Ui::KRPurposeSelectionPageViewController* ui() const { return mUi.get(); }

private:
    // Fills the group list with the groups that offer the selected printer a purpose.
    void listCategoryGroups();
    // Selects the listed group with that key, else the first.
    void selectCategoryGroupWithKey(const std::optional<QString>& key);
    // After a printer switch: the groups of the new printer, the chosen one kept while it is listed.
    void relistCategoryGroups();

    std::unique_ptr<Ui::KRPurposeSelectionPageViewController> mUi;
    quint64 mCurrentMenuType = MenuNone;
    KRBaseCollectionViewController* mGroupCollectionViewComtroller = nullptr;
    KRBaseCollectionViewController* mCollectionViewComtroller = nullptr;
};
