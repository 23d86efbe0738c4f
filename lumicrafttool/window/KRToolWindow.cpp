/*
 * Lays out the menu, the button bar, the quitting message and the main area, and keeps the
 * window's fixed size in step with what is shown. Every change of view goes through showView(),
 * which updates both buttons and both views before fitHeight() adds up the parts; showing the
 * quitting message ends in the same step. Clicks on help and settings leave as signals.
 */
#include "KRToolWindow.h"

#include "KRCustomIconButton.h"
#include "KRLocalization.h"
#include "KRMainView.h"
#include "KRToolColors.h"
#include "KRToolMenuBar.h"
#include "KRToolMessageLabel.h"
#include "KRUtil.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace {

// With the bar's margins of 10 above and below, this makes the 92 of kBarHeight; the three have to
// change together.
constexpr int kButtonSide = 72;
constexpr int kScreenInset = 30;

}  // namespace

KRToolWindow::KRToolWindow(QWidget* dropView, QWidget* clipView, QWidget* parent)
    : QWidget(parent)
    , mMenuBar(new KRToolMenuBar(this))
    , mMainView(new KRMainView(this))
    , mDropView(dropView)
    , mClipView(clipView)
    , mDropButton(makeBarButton(QStringLiteral("icon_drop"), QStringLiteral("ButtonToolTip_Drop")))
    , mClipButton(makeBarButton(QStringLiteral("icon_clip"), QStringLiteral("ButtonToolTip_Clip")))
    , mHelpButton(makeBarButton(QStringLiteral("icon_help"), QString()))
    , mSettingButton(makeBarButton(QStringLiteral("icon_settings"), QString()))
    , mQuittingMessage(KRToolMessageLabel::create(QStringLiteral("tool_quitting"), this))
{
    setWindowTitle(KRUtil::appName());
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(10, 10, 10, 10);
    bar->setSpacing(10);
    for (KRCustomIconButton* button : {mDropButton, mClipButton, mHelpButton, mSettingButton})
        bar->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mMenuBar);
    layout->addLayout(bar);
    mQuittingMessage->setContentsMargins(10, 0, 10, 10);
    // Hidden explicitly, as fitHeight() goes by this flag.
    mQuittingMessage->hide();
    layout->addWidget(mQuittingMessage);
    layout->addWidget(mMainView, 1);

    auto* area = new QVBoxLayout(mMainView);
    area->setContentsMargins(0, 0, 0, 0);
    // The main area becomes the parent of both views and so deletes them with the window.
    for (QWidget* view : {mDropView, mClipView}) {
        view->setParent(mMainView);
        area->addWidget(view);
        view->hide();
    }

    // A click on the button of the view already shown closes it: Drop goes to None.
    connect(mDropButton, &KRCustomIconButton::clicked, this,
            [this] { showView(mViewType == ViewType::Drop ? ViewType::None : ViewType::Drop); });
    connect(mClipButton, &KRCustomIconButton::clicked, this,
            [this] { showView(mViewType == ViewType::Clip ? ViewType::None : ViewType::Clip); });
    connect(mHelpButton, &KRCustomIconButton::clicked, this, &KRToolWindow::helpButtonDidClick);
    connect(mSettingButton, &KRCustomIconButton::clicked, this, &KRToolWindow::settingsButtonDidClick);
    // Also gives the window its first size.
    showView(ViewType::None);
}

KRCustomIconButton* KRToolWindow::makeBarButton(const QString& iconName, const QString& toolTipKey)
{
    auto* button = new KRCustomIconButton(this);
    button->setIcon(QIcon(QStringLiteral(":/tool/images/%1.svg").arg(iconName)));
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setEnableBackgroundColor(KRToolColors::barButton());
    button->setMouseEnterdBackgroundColor(palette().color(QPalette::Highlight));
    button->setBezelShown(true);
    if (!toolTipKey.isEmpty())
        button->setToolTip(KRLocalizedString(toolTipKey));
    return button;
}

void KRToolWindow::showView(ViewType type)
{
    // Set first, because fitHeight() reads it to choose the view whose height counts.
    mViewType = type;
    selectButton(mDropButton, mDropView, type == ViewType::Drop);
    selectButton(mClipButton, mClipView, type == ViewType::Clip);
    fitHeight();
}

void KRToolWindow::fitHeight()
{
    // With a menu 24 high and a drop view of 240 this comes to 24 + 92 + 240 = 356, and to 116
    // with no view.
    int height = mMenuBar->sizeHint().height() + kBarHeight;
    // isHidden() tells the label's own state even before the window is shown, when isVisible()
    // would be false. The text wraps, so its height depends on the width.
    if (!mQuittingMessage->isHidden())
        height += mQuittingMessage->heightForWidth(kWindowWidth);
    if (mViewType == ViewType::Drop)
        height += mDropView->height();
    else if (mViewType == ViewType::Clip)
        height += mClipView->height();
    // The window keeps its position, which is its top left corner.
    setFixedSize(kWindowWidth, height);
}

void KRToolWindow::showQuittingMessage(const QString& text)
{
    mQuittingMessage->setText(text);
    mQuittingMessage->show();
    // A new text may wrap to another number of lines, so the height is worked out at each call.
    fitHeight();
}

void KRToolWindow::selectButton(KRCustomIconButton* button, QWidget* view, bool selected)
{
    // The selected button loses its frame and takes the grey of the main area, 228 in each
    // channel, so that the two look joined.
    button->setBezelShown(!selected);
    button->setEnableBackgroundColor(selected ? KRToolColors::selectedBarButton() : KRToolColors::barButton());
    view->setVisible(selected);
}

void KRToolWindow::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame's width counts, not the contents' alone: with an area from 0 to 1920 and a frame
    // 340 wide, x is 1920 - 340 - 30 = 1550.
    move(available.x() + available.width() - frameGeometry().width() - kScreenInset, available.y() + kScreenInset);
}

void KRToolWindow::allButtonEnabled(bool enabled)
{
    for (KRCustomIconButton* button : {mDropButton, mClipButton, mSettingButton})
        button->setEnabled(enabled);
    // The menu's Quit and help items are left alone, so the tool can still be quit during a job
    // set.
    mMenuBar->preferencesItem()->setEnabled(enabled);
    helpEnabled(enabled);
}

void KRToolWindow::helpEnabled(bool enabled)
{
    mHelpButton->setEnabled(enabled);
}

void KRToolWindow::bringForward()
{
    // Takes away the minimised state alone and keeps the others.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
