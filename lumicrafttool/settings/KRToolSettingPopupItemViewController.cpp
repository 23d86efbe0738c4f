#include "KRToolSettingPopupItemViewController.h"

#include "KRLocalization.h"
#include "ui_KRToolSettingPopupItemViewController.h"

#include <QSignalBlocker>

KRToolSettingPopupItemViewController::KRToolSettingPopupItemViewController(int item, const QString& titleKey,
                                                                           const QString& iconName, QWidget* parent)
    : KRToolSettingItemViewController(item, parent)
    , mUi(std::make_unique<Ui::KRToolSettingPopupItemViewController>())
{
    mUi->setupUi(this);
    mUi->iconImageView->setPixmap(iconWithName(iconName));
    mUi->titleTextField->setText(KRLocalizedString(titleKey));
    connect(mUi->settingPopupButtton, &QComboBox::activated, this, [this] { emit settingDidChange(this->item()); });
}

KRToolSettingPopupItemViewController::~KRToolSettingPopupItemViewController() = default;

QComboBox* KRToolSettingPopupItemViewController::popupButton() const
{
    return mUi->settingPopupButtton;
}

void KRToolSettingPopupItemViewController::fill(const QList<std::pair<QString, int64_t>>& entries, const QString& selectedTitle)
{
    QComboBox* popup = mUi->settingPopupButtton;
    const QSignalBlocker quiet(popup);
    popup->clear();
    for (const auto& [title, value] : entries)
        popup->addItem(title, QVariant::fromValue<qint64>(value));
    popup->setEnabled(entries.size() > 1);
    popup->setCurrentIndex(popup->findText(selectedTitle));
}

void KRToolSettingPopupItemViewController::updateItemListWithInfoList(const KRPrinterInfo::Choices& list,
                                                                      const KRPrinterInfo::Choice& selectData)
{
    QList<std::pair<QString, int64_t>> entries;
    for (const QorSettingData& choice : list.value_or(QList<QorSettingData>()))
        entries.append({choice.displayName(), choice.value()});
    fill(entries, selectData ? selectData->displayName() : QString());
}

void KRToolSettingPopupItemViewController::updatePrinterList(const QList<std::shared_ptr<KRPrinterInfo>>& printers,
                                                             const std::optional<QString>& selectedName)
{
    QList<std::pair<QString, int64_t>> entries;
    for (qsizetype index = 0; index < printers.size(); ++index)
        entries.append({printers[index]->displayName().value_or(QString()), index});
    fill(entries, selectedName.value_or(QString()));
}

int64_t KRToolSettingPopupItemViewController::selectedValue() const
{
    return mUi->settingPopupButtton->currentData().value<qint64>();
}
