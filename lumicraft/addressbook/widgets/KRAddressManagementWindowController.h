#pragma once

#include "KRAddressDataManager.h"
#include "KRBaseWindowController.h"

#include <QString>

#include <functional>
#include <memory>

class KRAddressDataManager;
class KRLoadingWindowController;
namespace Ui {
class KRAddressManagementWindowController;
}

// The sheet that imports addresses (CSV or address archive), exports them all as CSV, resets every
// print log and opens the import help page. Its answer says whether the address list changed.
class KRAddressManagementWindowController : public KRBaseWindowController
{
    Q_OBJECT

public:
    explicit KRAddressManagementWindowController(KRAddressDataManager& book, QObject* parent = nullptr);
    ~KRAddressManagementWindowController() override;

    // Shows the sheet; the completion gets true exactly when it ended with code 1.
    void showManagementWindow(std::function<void(bool changed)> completion);
    // Ends the sheet: code 1 for true, 0 for false.
    void closeWithResult(bool result);

    // The header line and one line per stored address, in list order.
    static QString createExportCSVDataString(KRAddressDataManager& book);
    // The folder the panels start in: the last project save folder, else the default save folder.
    static QString defaultFolderPath();
    // The import help page on the support server.
    static QUrl importHelpURL();

    // ---- Actions of the window's controls
    void importButtonDidClick();
    void exportButtonDidClick();
    void resetPrintLogDidClick();
    void informationDidClick();
    void cancelButtonDidClick() { closeWithResult(false); }

protected:
    void setupWindow(QDialog* window) override;

private:
    void importAddressData(const QString& path);
    // Ends the loading sheet, says why nothing was imported when so, and closes with the result.
    void finishImport(KRAddressDataManager::WriteOutcome outcome);

    KRAddressDataManager& mBook;
    std::unique_ptr<Ui::KRAddressManagementWindowController> mUi;
    std::unique_ptr<KRLoadingWindowController> mLoadingSheet;
};
