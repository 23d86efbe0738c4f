#pragma once

#include "KRToolSettingItemViewController.h"

#include <memory>

class QCheckBox;

namespace Ui {
class KRToolSettingCheckBoxItemViewController;
}

// A settings row with a check box titled with the item's text.
class KRToolSettingCheckBoxItemViewController : public KRToolSettingItemViewController
{
    Q_OBJECT
public:
    // An empty tool-tip key gives none.
    KRToolSettingCheckBoxItemViewController(int item, const QString& titleKey, const QString& toolTipKey,
                                            const QString& iconName, QWidget* parent = nullptr);
    ~KRToolSettingCheckBoxItemViewController() override;

    void updateChackBoxWithState(bool checked);
    bool isChecked() const;
    QCheckBox* checkBox() const;

private:
    std::unique_ptr<Ui::KRToolSettingCheckBoxItemViewController> mUi;
};
