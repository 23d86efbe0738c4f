#pragma once

#include <QComboBox>

class KRPrinterManager;

// The pop-up of selectable printers: one item per printer titled with its display name, whose data
// is the printer's queue name. It fills itself when it is made; the owner selects the chosen item's
// queue with the printer manager. Its tool tip is the chosen printer's name.
class KRPrinterPopupButton : public QComboBox
{
    Q_OBJECT

public:
    // Filled from the shared printer manager.
    explicit KRPrinterPopupButton(QWidget* parent = nullptr);
    // Filled from the given manager.
    explicit KRPrinterPopupButton(const KRPrinterManager& manager, QWidget* parent = nullptr);

    // Fills the items from the manager's printers and selects the selected printer's item; enabled
    // only with more than one item. A later printer with the title of an earlier one replaces it.
    void initItems(const KRPrinterManager& manager);
    // The same with the shared printer manager.
    void initItems();
};
