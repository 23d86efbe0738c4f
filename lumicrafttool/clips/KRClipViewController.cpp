/*
 * Carries a clip from the button press to PNG data. startClip() hides the tool's window, and a
 * timer then leads to captureWithoutToolWindow(), which either finishes at once (whole screen, or
 * no picture) or opens the overlay and waits for its signal. Both ways meet in selectionDidEnd(),
 * which undoes the set-up, shows the window again and passes a picture on for encoding. mClipType
 * and mToolWindow keep the request between these separate turns of the event loop.
 */
#include "KRClipViewController.h"

#include "KRClipSelectionView.h"
#include "KRCustomIconButton.h"
#include "KRLocalization.h"
#include "KRToolColors.h"
#include "KRToolMessageLabel.h"
#include "ScreenGrabber.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kButtonSide = 80;
// The time a window manager takes to take the tool's window off the screen.
constexpr int kHideDelayMs = 200;

}  // namespace

// The buttons are made before mUnavailableReason is constructed (it is declared after them), so
// makeClipButton() must not read it.
KRClipViewController::KRClipViewController(ScreenGrabber& grabber, QWidget* parent)
    : QWidget(parent)
    , mGrabber(grabber)
    , mRangeButton(makeClipButton(QStringLiteral("icon_clip_area"), KRClipType::area))
    , mWindowButton(makeClipButton(QStringLiteral("icon_clip_window"), KRClipType::window))
    , mScreenButton(makeClipButton(QStringLiteral("icon_clip_screen"), KRClipType::wholeScreen))
    , mMessageLabel(KRToolMessageLabel::create(QStringLiteral("ClipViewMessage"), this))
{
    setFixedHeight(kViewHeight);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    for (KRCustomIconButton* button : {mRangeButton, mWindowButton, mScreenButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->addLayout(buttons);
    layout->addWidget(mMessageLabel);
    if (!grabber.isAvailable())
        setClipUnavailable(grabber.unavailableReason());
}

KRClipViewController::~KRClipViewController()
{
    // The overlay is created without a parent, so no parent widget deletes it; after
    // selectionDidEnd() the pointer is null and this does nothing.
    delete mSelectionView;
}

KRCustomIconButton* KRClipViewController::makeClipButton(const QString& iconName, KRClipType clipType)
{
    auto* button = new KRCustomIconButton(this);
    button->setIcon(QIcon(QStringLiteral(":/tool/images/%1.svg").arg(iconName)));
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setEnableTitleColor(Qt::white);
    button->setMouseEnterdTitleColor(Qt::white);
    button->setEnableBackgroundColor(KRToolColors::clipButton());
    button->setMouseEnterdBackgroundColor(KRToolColors::clipButtonUnderMouse());
    button->setBezelShown(false);
    connect(button, &KRCustomIconButton::clicked, this, [this, clipType] { startClip(clipType); });
    return button;
}

void KRClipViewController::allButtonEnabled(bool enabled)
{
    // Turning the buttons on after a clip must not override an unavailable display.
    const bool available = mUnavailableReason.isEmpty();
    for (KRCustomIconButton* button : {mRangeButton, mWindowButton, mScreenButton})
        button->setEnabled(enabled && available);
}

void KRClipViewController::setClipUnavailable(const QString& reason)
{
    mUnavailableReason = reason;
    for (KRCustomIconButton* button : {mRangeButton, mWindowButton, mScreenButton}) {
        button->setToolTip(reason);
        button->setEnabled(reason.isEmpty());
    }
    mMessageLabel->setText(reason.isEmpty() ? KRLocalizedString(QStringLiteral("ClipViewMessage")) : reason);
}

void KRClipViewController::startClip(KRClipType clipType)
{
    if (!isClipAvailable() || mSelectionView)
        return;
    mClipType = clipType;
    mToolWindow = window();
    mToolWindow->hide();
    // flush() waits for the X server alone, not for the window manager, hence the delay. With this
    // object as context, the timer does not fire once it is destroyed.
    QTimer::singleShot(kHideDelayMs, this, &KRClipViewController::captureWithoutToolWindow);
}

void KRClipViewController::captureWithoutToolWindow()
{
    if (!mToolWindow)
        return;
    mGrabber.flush();
    const QImage desktop = mGrabber.grabScreen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool wholeScreen = mClipType == KRClipType::wholeScreen;
    // A failed grab takes the same way out with a null picture, so the tool's window still comes
    // back.
    if (wholeScreen || desktop.isNull() || !screen) {
        selectionDidEnd(wholeScreen ? desktop : QImage());
        return;
    }
    // The overlay covers the main screen; the picture holds the whole desktop in device pixels.
    const qreal ratio = screen->devicePixelRatio();
    // At ratio 2, a 1920x1080 screen at (0, 0) covers 3840x2160 pixels of the picture.
    const QRect area(screen->geometry().topLeft() * ratio, screen->geometry().size() * ratio);
    const auto type = mClipType == KRClipType::area ? KRClipSelectionView::Type::Area : KRClipSelectionView::Type::Window;
    QList<ScreenGrabber::WindowInfo> windows;
    if (type == KRClipSelectionView::Type::Window) {
        mGrabber.beginWindowClip();
        windows = mGrabber.windowList({quint64(mToolWindow->winId())});
    }
    mSelectionView = new KRClipSelectionView(type, desktop, area, mGrabber, windows);
    mSelectionView->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    mSelectionView->setGeometry(screen->geometry());
    // Queued, so the overlay has returned from the handler that emitted the signal before it is
    // hidden and deleted.
    connect(mSelectionView, &KRClipSelectionView::selectionDidEnd, this, &KRClipViewController::selectionDidEnd,
            Qt::QueuedConnection);
    mSelectionView->show();
    mSelectionView->raise();
    // A window that bypasses the window manager is not given the keyboard by it; Escape needs the
    // focus asked for here.
    mSelectionView->activateWindow();
    mSelectionView->setFocus();
}

void KRClipViewController::selectionDidEnd(const QImage& picture)
{
    // Also reached by clips that never began a window clip; the X11 grabber ignores an end without
    // a begin.
    mGrabber.endWindowClip();
    if (mSelectionView) {
        mSelectionView->hide();
        mSelectionView->deleteLater();
        mSelectionView = nullptr;
    }
    if (mToolWindow)
        mToolWindow->show();
    if (!picture.isNull())
        executeDidSelectImage(picture);
}

void KRClipViewController::executeDidSelectImage(const QImage& picture)
{
    const QByteArray png = encodePNG(picture);
    if (png.isEmpty())
        return;
    // Only after a successful encoding: with no signal sent, no receiver would turn the buttons on
    // again.
    allButtonEnabled(false);
    emit didClipImage(png, mClipType);
}

QByteArray KRClipViewController::encodePNG(const QImage& picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(picture) ? data : QByteArray();
}
