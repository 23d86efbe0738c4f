#pragma once

#include "KRPrinterInfo.h"
#include "KRToolSettingItemViewController.h"

#include <memory>

class QComboBox;

namespace Ui {
class KRToolSettingPopupItemViewController;
}

// A settings row with a pop-up menu: a list of printer choices, or the printers themselves.
class KRToolSettingPopupItemViewController : public KRToolSettingItemViewController
{
    Q_OBJECT
public:
    KRToolSettingPopupItemViewController(int item, const QString& titleKey, const QString& iconName,
                                         QWidget* parent = nullptr);
    ~KRToolSettingPopupItemViewController() override;

    // One entry per choice, titled with its name; the selected choice shown (added as an entry when
    // the list lacks it). The pop-up is enabled only with more than one choice; an empty or missing
    // list disables it.
    void updateItemListWithInfoList(const KRPrinterInfo::Choices& list, const KRPrinterInfo::Choice& selectData);
    // One entry per printer, titled with its name; the set's printer (by its queue name) shown. A
    // set's printer that is not among them is shown as missing, in an entry of its own
    // (kMissingPrinter), and the pop-up stays enabled so that a present printer can be chosen.
    void updatePrinterList(const QList<std::shared_ptr<KRPrinterInfo>>& printers, const KRPrinterInfo* setPrinter);
    // The value of the chosen entry (a choice's value, or a printer's place in the list).
    int64_t selectedValue() const;
    // The value of the entry of a set's printer that is gone.
    static constexpr int64_t kMissingPrinter = -1;

    QComboBox* popupButton() const;

private:
    // A title and the value it carries.
    using Entry = std::pair<QString, int64_t>;
    void fill(const QList<Entry>& entries, const std::optional<Entry>& selected, int minimumToEnable = 2);

    std::unique_ptr<Ui::KRToolSettingPopupItemViewController> mUi;
};
