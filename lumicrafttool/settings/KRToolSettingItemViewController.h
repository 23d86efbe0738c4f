#pragma once

#include <QWidget>

// One row of a settings tab: an icon, a title and a control for one setting item. The rows tell
// their tab of a change through settingDidChange(); the tab reads the control back.
class KRToolSettingItemViewController : public QWidget
{
    Q_OBJECT
public:
    // The items, by the number the tab knows them by.
    enum Item { ClipEdit = 0, Printer = 1, PaperSource = 2, NoMargin = 3, PaperSize = 4, FeedSource = 5, PaperType = 6, Quality = 7 };

    int item() const { return mItem; }

signals:
    void settingDidChange(int item);

protected:
    KRToolSettingItemViewController(int item, QWidget* parent);
    // The row's icon (":/tool/images/<name>.svg"); none leaves the place empty.
    static QPixmap iconWithName(const QString& name);

private:
    int mItem;
};
