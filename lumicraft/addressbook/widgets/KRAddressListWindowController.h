#pragma once

#include "KRAddressDataInfo.h"
#include "KRBaseWindowController.h"

#include <QList>

#include <functional>
#include <memory>

class KRAddressDataManager;
class KRAddressListTableModel;
class KRAddressManagementWindowController;
class KREditAddressWindowController;
class QModelIndex;
namespace Ui {
class KRAddressListWindowController;
}

// The sheet listing every stored address: the print selection (at most 100 addresses), print
// logs, the font and colour of address text, and the way to the address form and the management
// sheet. The rows are the store's records; the print selection is their in-memory flag.
class KRAddressListWindowController : public KRBaseWindowController
{
    Q_OBJECT

public:
    static constexpr int kMaxSelectedAddresses = 100;

    explicit KRAddressListWindowController(KRAddressDataManager& book, QObject* parent = nullptr);
    ~KRAddressListWindowController() override;

    // Shows the list as a critical sheet. The print button ends it and calls the completion with
    // whether the postcard pages must be rebuilt. Any other way out restores the print selection of
    // loading and calls the completion only when addresses were added, edited or deleted here.
    void showAddressList(std::function<void(bool isPageRefresh)> completion);
    // Shows the management sheet by itself and hands its answer (the list changed) on.
    void showAddressShareWindow(std::function<void(bool changed)> completion);

    // Whether the pages must be rebuilt for a print selection changed from the one at loading.
    static bool isPageRefresh(const QList<KRAddressDataInfo>& previousSelection,
                              const QList<KRAddressDataInfo>& currentSelection);

    bool isUpdatedDatabase() const { return mIsUpdatedDatabase; }
    KREditAddressWindowController* editAddressWindowController() const { return mEditAddressWindowController.get(); }

    // ---- Actions of the window's controls
    void printButtonDidClick();
    void closeDidClick();
    void addDidClick();
    void editButtonDidClick();
    void deleteDidClick();
    void addPrintListButtonDidClick() { changePrintSelection(true); }
    void releasePrintListButtonDidClick() { changePrintSelection(false); }
    void addressListManagementDidClick();
    void tableViewSingleClick(const QModelIndex& index);
    void tableViewDoubleClick();
    void tableViewDidClickTableColumn();

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void setupColumns();
    void updateControls();
    void toggleSelect(int row);
    void choosePrintLog(int row, KRPrintLog printLog);
    void changePrintSelection(bool select);
    QList<qsizetype> highlightedRows() const;
    void clearHighlight();
    void openFormAtFirstHighlightedRow();
    // The store changed through this window: reload, and tell the caller when the sheet ends.
    void reflectingServerUpdate();
    void saveFontChoice();
    void restoreLoadedSelection();

    KRAddressDataManager& mBook;
    std::unique_ptr<Ui::KRAddressListWindowController> mUi;
    KRAddressListTableModel* mModel = nullptr;
    std::unique_ptr<KREditAddressWindowController> mEditAddressWindowController;
    std::unique_ptr<KRAddressManagementWindowController> mManagementWindowController;
    QList<KRAddressDataInfo> mPreviusSelectedList;
    bool mIsUpdatedDatabase = false;
};
