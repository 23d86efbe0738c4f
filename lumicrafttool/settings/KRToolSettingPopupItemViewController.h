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

    // One entry per choice, titled with its name; the selected choice shown. The pop-up is enabled
    // only with more than one entry; an empty or missing list leaves it empty and disabled.
    void updateItemListWithInfoList(const KRPrinterInfo::Choices& list, const KRPrinterInfo::Choice& selectData);
    // One entry per printer, titled with its name; the set's printer shown.
    void updatePrinterList(const QList<std::shared_ptr<KRPrinterInfo>>& printers, const std::optional<QString>& selectedName);
    // The value of the chosen entry (a choice's value, or a printer's place in the list).
    int64_t selectedValue() const;

    QComboBox* popupButton() const;

private:
    void fill(const QList<std::pair<QString, int64_t>>& entries, const QString& selectedTitle);

    std::unique_ptr<Ui::KRToolSettingPopupItemViewController> mUi;
};
