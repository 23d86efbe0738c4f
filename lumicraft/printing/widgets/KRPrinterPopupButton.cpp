/*
 * Fills a combo box with the printers a manager offers and picks the selected one by its title.
 * Each fill clears the list first, so it can be repeated when the printers change.
 */
#include "KRPrinterPopupButton.h"

#include "KRPrinterManager.h"

KRPrinterPopupButton::KRPrinterPopupButton(QWidget* parent)
    : KRPrinterPopupButton(KRPrinterManager::sharedManager(), parent)
{
}

KRPrinterPopupButton::KRPrinterPopupButton(const KRPrinterManager& manager, QWidget* parent)
    : QComboBox(parent)
{
    // The chosen printer's whole name, for a pop-up too narrow to show it.
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
    // Comes after the connection, so the first selection already sets the tool tip.
    initItems(manager);
}

void KRPrinterPopupButton::initItems()
{
    initItems(KRPrinterManager::sharedManager());
}

void KRPrinterPopupButton::initItems(const KRPrinterManager& manager)
{
    clear();
    for (const std::shared_ptr<KRPrinterInfo>& printer : manager.selectablePrinterList()) {
        const QString title = printer->displayName().value_or(QString());
        const int sameTitle = findText(title, Qt::MatchExactly);
        if (sameTitle >= 0)
            removeItem(sameTitle);
        addItem(title, printer->queueName() ? QVariant(*printer->queueName()) : QVariant());
    }
    const std::shared_ptr<KRPrinterInfo>& selected = manager.selectedPrinterInfo();
    // Index -1 leaves nothing chosen, when no printer is selected or its title is not listed.
    setCurrentIndex(selected ? findText(selected->displayName().value_or(QString()), Qt::MatchExactly) : -1);
    setEnabled(count() > 1);
}
