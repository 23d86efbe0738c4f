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
    // One entry per printer, titled with its name; the set's printer shown.
    void updatePrinterList(const QList<std::shared_ptr<KRPrinterInfo>>& printers, const std::optional<QString>& selectedName);
    // The value of the chosen entry (a choice's value, or a printer's place in the list).
    int64_t selectedValue() const;

    QComboBox* popupButton() const;

private:
    // A title and the value it carries.
    using Entry = std::pair<QString, int64_t>;
    void fill(const QList<Entry>& entries, const std::optional<Entry>& selected);

    std::unique_ptr<Ui::KRToolSettingPopupItemViewController> mUi;
};
