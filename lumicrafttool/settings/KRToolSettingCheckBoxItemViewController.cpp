/*
 * Joins a form's check box to the settings row: a user's click goes out as settingDidChange() with
 * the row's item number, while a state set by the program stays silent.
 */
#include "KRToolSettingCheckBoxItemViewController.h"

#include "KRLocalization.h"
#include "ui_KRToolSettingCheckBoxItemViewController.h"

#include <QSignalBlocker>

KRToolSettingCheckBoxItemViewController::KRToolSettingCheckBoxItemViewController(int item, const QString& titleKey,
                                                                                 const QString& toolTipKey,
                                                                                 const QString& iconName, QWidget* parent)
    : KRToolSettingItemViewController(item, parent)
    , mUi(std::make_unique<Ui::KRToolSettingCheckBoxItemViewController>())
{
    mUi->setupUi(this);
    mUi->iconImageView->setPixmap(iconWithName(iconName));
    mUi->settingCheckBox->setText(KRLocalizedString(titleKey));
    if (!toolTipKey.isEmpty())
        mUi->settingCheckBox->setToolTip(KRLocalizedString(toolTipKey));
    // clicked, unlike toggled, is not emitted by setChecked().
    connect(mUi->settingCheckBox, &QCheckBox::clicked, this, [this] { emit settingDidChange(this->item()); });
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the full type
// to delete it.
KRToolSettingCheckBoxItemViewController::~KRToolSettingCheckBoxItemViewController() = default;

void KRToolSettingCheckBoxItemViewController::updateChackBoxWithState(bool checked)
{
    // Silences all of the box's signals until the function returns, including those others
    // connected through checkBox().
    const QSignalBlocker quiet(mUi->settingCheckBox);
    mUi->settingCheckBox->setChecked(checked);
}

bool KRToolSettingCheckBoxItemViewController::isChecked() const
{
    return mUi->settingCheckBox->isChecked();
}

QCheckBox* KRToolSettingCheckBoxItemViewController::checkBox() const
{
    return mUi->settingCheckBox;
}
