#pragma once

#include <QWidget>

#include <functional>

class KRDropView;
class QLabel;

// The drop view of the tool's window: the drop area and, under it, the message that tells the
// user to drop photos or documents there. Its height is fixed; the window adds it under the bar.
class KRDropViewController : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kViewHeight = 240;

    explicit KRDropViewController(QWidget* parent = nullptr);

    KRDropView* dropView() const { return mDropView; }
    QLabel* messageLabel() const { return mMessageLabel; }
    void setDraggingEnable(bool enable);
    void setPrintingCheck(std::function<bool()> isPrinting);

signals:
    void didDropedItems(const QStringList& paths);

private:
    KRDropView* mDropView;
    QLabel* mMessageLabel;
};
