/*
 * Fills a combo box with titled integer values and reads back the value of the current entry. Both
 * list methods turn their records into title and value pairs and hand them to fill(), which
 * rebuilds the pop-up from nothing. The user's pick goes out as settingDidChange() with the item
 * number alone, so the receiver calls selectedValue() to learn what was picked. What the value
 * means depends on the method that filled the row last.
 */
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
    // activated comes from the user's picks and not from setCurrentIndex(), so refilling a row
    // cannot start another round of changes.
    connect(mUi->settingPopupButtton, &QComboBox::activated, this, [this] { emit settingDidChange(this->item()); });
}

KRToolSettingPopupItemViewController::~KRToolSettingPopupItemViewController() = default;

QComboBox* KRToolSettingPopupItemViewController::popupButton() const
{
    return mUi->settingPopupButtton;
}

void KRToolSettingPopupItemViewController::fill(const QList<Entry>& entries, const std::optional<Entry>& selected,
                                                int minimumToEnable)
{
    QComboBox* popup = mUi->settingPopupButtton;
    const QSignalBlocker quiet(popup);
    popup->clear();
    for (const auto& [title, value] : entries)
        popup->addItem(title, QVariant::fromValue<qint64>(value));
    // Counted before an unlisted selection is added below: one choice plus an unlisted selection
    // shows two entries, yet 1 >= 2 fails and the pop-up stays disabled.
    popup->setEnabled(entries.size() >= minimumToEnable);
    if (!selected)
        return;
    // A selection the list lacks is shown as an entry of its own, so the set's value stays visible.
    int index = popup->findText(selected->first);
    if (index < 0) {
        popup->addItem(selected->first, QVariant::fromValue<qint64>(selected->second));
        index = popup->count() - 1;
    }
    popup->setCurrentIndex(index);
}

void KRToolSettingPopupItemViewController::updateItemListWithInfoList(const KRPrinterInfo::Choices& list,
                                                                      const KRPrinterInfo::Choice& selectData)
{
    QList<Entry> entries;
    for (const QorSettingData& choice : list.value_or(QList<QorSettingData>()))
        entries.append({choice.displayName(), choice.value()});
    fill(entries, selectData ? std::optional<Entry>({selectData->displayName(), selectData->value()}) : std::nullopt);
}

void KRToolSettingPopupItemViewController::updatePrinterList(const QList<std::shared_ptr<KRPrinterInfo>>& printers,
                                                             const KRPrinterInfo* setPrinter)
{
    QList<Entry> entries;
    std::optional<Entry> selected;
    const std::optional<QString> queueName = setPrinter ? setPrinter->queueName() : std::nullopt;
    for (qsizetype index = 0; index < printers.size(); ++index) {
        // The value is the printer's place in this very list, so three printers carry 0, 1 and 2.
        // It holds as long as the list keeps its order.
        entries.append({printers[index]->displayName().value_or(QString()), index});
        if (queueName && printers[index]->queueName() == queueName)
            selected = entries.last();
    }
    if (!selected && queueName) {
        const QString name = setPrinter->displayName().value_or(*queueName);
        selected = Entry{KRLocalizedString(QStringLiteral("tool_printer_missing_item")).arg(name), kMissingPrinter};
        // With the missing printer beside it, even a single present printer is a choice.
        fill(entries, selected, 1);
        return;
    }
    fill(entries, selected);
}

int64_t KRToolSettingPopupItemViewController::selectedValue() const
{
    // An empty pop-up has no current data, which converts to 0, the same value as the first
    // printer's place. A caller using it as an index must check the list's size.
    return mUi->settingPopupButtton->currentData().value<qint64>();
}
