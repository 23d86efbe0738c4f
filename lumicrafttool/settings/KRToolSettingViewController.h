#pragma once

#include "KRToolPrinterManager.h"
#include "KRToolSettingInfo.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class KRToolSettingCheckBoxItemViewController;
class KRToolSettingItemViewController;
class KRToolSettingManager;
class KRToolSettingPopupItemViewController;

// One tab of the tool's settings window: the rows of one setting set (Photo, Document or Clip).
// Every change selects the set's printer, applies the set, applies the change, takes back what the
// printer manager settled on and saves the file at once. Main thread.
class KRToolSettingViewController : public QWidget
{
    Q_OBJECT
public:
    using Group = KRToolSettingInfo::Group;

    KRToolSettingViewController(Group group, KRToolSettingManager& settings, KRToolPrinterManager& printers,
                                QWidget* parent = nullptr);

    Group settingGroup() const { return mGroup; }
    const KRToolSettingInfo& settingInfo() const { return mSet; }
    // Takes the set from the manager again, applies it to its printer as a print does and fills the
    // rows from what the printer took: the lists the queue offers now, and the choices it took. A
    // paper the printer does not take as the set has it (its description changed under the same
    // name, or it offers the paper with margins only) stays the set's, and a notice under the rows
    // says which paper, or margins, are used instead. A set whose printer is missing is shown as it is.
    void reloadSetting();
    // Fills every row from that record and hides the printer rows while the Clip set hands clips to
    // the main program.
    void updateControls();
    // A row changed (the row's item number).
    void settingDidChange(int item);

    // The object name of that notice, for tests.
    static constexpr const char* kPaperNoticeName = "paperNotice";

    // The row of an item, for pictures and tests; null when the tab has none.
    KRToolSettingPopupItemViewController* popupRow(int item) const;
    KRToolSettingCheckBoxItemViewController* checkBoxRow(int item) const;

private:
    // Makes the printer manager's selected printer the one of that queue, selected anew from a fresh
    // list even when it is selected already: the manager may hold another set's settings for it (the
    // defaults made at the start, a print of another set), from which the driverless printers' SDK
    // cannot step to this set's (its borderless paper source on a paper with margins leaves it
    // without choices). When the printer is gone, the first selectable printer after the no-printer
    // alert. The name is a copy: selecting renews the printer list it may come from.
    void changePrinterWithQueueName(std::optional<QString> queueName);
    // Selects in the manager each setting of the set that differs from the selected printer's.
    void changeDifferentSettings();
    void saveSetting();
    void showPaperNotice();
    // A paper the printer no longer takes is no choice in the rows.
    void leaveOutThePaperNoLongerOffered();

    Group mGroup;
    KRToolSettingManager& mSettings;
    KRToolPrinterManager& mPrinters;
    KRToolSettingInfo mSet;
    // The set as its printer takes it now, which the rows show; the set itself while its printer is
    // missing.
    KRToolSettingInfo mShown;
    // How the printer takes the set's paper when not as the set has it.
    std::optional<KRToolPrinterManager::PaperInstead> mPaperInstead;
    QList<KRToolSettingItemViewController*> mRows;
    QLabel* mPaperNotice = nullptr;
};
