#pragma once

#include <QWidget>

class KRCustomIconButton;
class KRMainView;
class KRToolMenuBar;
class QLabel;

// The tool's one window: under its menu, a bar of four icon buttons (drop, clip, help, settings),
// 92 points high, above the main area, which shows the drop view, the clip view or nothing. The
// window is as high as the menu, the bar and the view shown; switching views keeps its top edge
// where it is. While the tool waits to quit, a message under the bar says for what. The drop and
// clip buttons switch their view on and off here; help and settings, from the buttons or the menu,
// are the delegate's.
class KRToolWindow : public QWidget
{
    Q_OBJECT
public:
    enum class ViewType { None = 0, Drop = 1, Clip = 2 };
    static constexpr int kBarHeight = 92;
    static constexpr int kWindowWidth = 340;

    // The views are shown in the main area when chosen; each keeps its own height.
    KRToolWindow(QWidget* dropView, QWidget* clipView, QWidget* parent = nullptr);

    ViewType viewType() const { return mViewType; }
    // Shows the view (None: the bare bar) and sizes the window to it.
    void showView(ViewType type);
    // Top right of the screen's available area, 30 points in from its right and top edges.
    void placeOnScreen();

    // Drop, clip and settings buttons with the Preferences item, and help as helpEnabled() says.
    void allButtonEnabled(bool enabled);
    // The help button takes the flag. Help is not switched off without a network: asked for then,
    // it says that it cannot be reached.
    void helpEnabled(bool enabled);
    // Shown, raised and made active, out of the dock when it was minimised.
    void bringForward();
    // A line under the button bar saying what the tool waits for before it quits; the window grows
    // to hold it.
    void showQuittingMessage(const QString& text);
    QLabel* quittingMessage() const { return mQuittingMessage; }

    KRCustomIconButton* dropButton() const { return mDropButton; }
    KRCustomIconButton* clipButton() const { return mClipButton; }
    KRCustomIconButton* helpButton() const { return mHelpButton; }
    KRCustomIconButton* settingButton() const { return mSettingButton; }
    KRMainView* mainView() const { return mMainView; }
    KRToolMenuBar* menuBar() const { return mMenuBar; }

signals:
    void helpButtonDidClick();
    void settingsButtonDidClick();

private:
    KRCustomIconButton* makeBarButton(const QString& iconName, const QString& toolTipKey);
    void selectButton(KRCustomIconButton* button, QWidget* view, bool selected);
    // As high as the menu, the bar, the quitting message when shown and the view shown.
    void fitHeight();

    KRToolMenuBar* mMenuBar;
    KRMainView* mMainView;
    QWidget* mDropView;
    QWidget* mClipView;
    KRCustomIconButton* mDropButton;
    KRCustomIconButton* mClipButton;
    KRCustomIconButton* mHelpButton;
    KRCustomIconButton* mSettingButton;
    QLabel* mQuittingMessage;
    ViewType mViewType = ViewType::None;
};
