#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;

// The view of a custom toolbar item: a background view that receives the real control (a
// toolbar button or a slider) and a title label under it. The item runs the presses of a hosted
// button: while it is held the button's "isSelected" property is true (its pressed look), and a
// continuous button (one whose autoRepeat is set) repeats its action, first 0.2 s after the
// press, then every 0.08 s until the mouse goes up; every click also fires the action once on
// release. The item's enabled state is its widget's, which reaches the hosted control.
class KRCustomToolbarItem : public QWidget
{
    Q_OBJECT

public:
    // Delays of the press-and-hold repeat, in milliseconds.
    static constexpr int kFirstRepeatDelay = 200;
    static constexpr int kRepeatInterval = 80;
    // Height of the title label while it is shown.
    static constexpr int kTitleHeight = 13;

    explicit KRCustomToolbarItem(QWidget* parent = nullptr);

    // ---------------------------------------------------------------- Properties
    // The control the item hosts; set before awakeFromNib.
    QWidget* cusomView() const { return mCusomView; }
    void setCusomView(QWidget* view) { mCusomView = view; }
    QString title() const { return mTitle; }
    // Stores the title and shows it in the title label.
    void setTitle(const QString& title);
    bool isShowTitle() const { return mIsShowTitle; }
    // Shows or hides the title label; nothing when unchanged.
    void setIsShowTitle(bool show);
    bool isMouseDown() const { return mIsMouseDown; }
    QString localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }
    QString toolTipLocalizable() const { return mToolTipLocalizable; }
    void setToolTipLocalizable(const QString& key) { mToolTipLocalizable = key; }
    // The item's own parts.
    QWidget* view() const { return mView; }
    QWidget* viewBack() const { return mViewBack; }
    QLabel* labelTitle() const { return mLabelTitle; }

    // ---------------------------------------------------------------- Operations
    // Once the item is set up: moves the hosted control into the background view, the localised
    // title (empty without a key), the title shown, the localised tooltip.
    void awakeFromNib();
    // When button is enabled: toggles a checkable button and sends its clicked signal.
    static void buttonAction(QAbstractButton* button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QAbstractButton* enabledHostedButton() const;
    void scheduleRepeat(QAbstractButton* button, int delay);

    QWidget* mView = nullptr;
    QWidget* mViewBack = nullptr;
    QLabel* mLabelTitle = nullptr;
    QPointer<QWidget> mCusomView;
    QString mTitle;
    QString mLocalizable;
    QString mToolTipLocalizable;
    bool mIsShowTitle = false;
    bool mIsMouseDown = false;
    // Counts presses, so that a repeat scheduled by an earlier press stops.
    quint64 mPressNumber = 0;
};
