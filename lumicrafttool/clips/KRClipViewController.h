#pragma once

#include "KRToolUtility.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class KRClipSelectionView;
class KRCustomIconButton;
class QLabel;
class ScreenGrabber;

// The clip view of the tool's window: three buttons that take a clip of a dragged area (type 0),
// of one window (type 1) or of the whole screen (type 2), and a message under them. The tool's
// window leaves the screen while a clip is taken, so it is never in the picture; area and window
// clips are chosen on an overlay over a still picture of the screen. A clip that yields a picture
// is handed on as PNG data with the clip buttons off; the delegate turns them on again.
class KRClipViewController : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kViewHeight = 150;

    // Without a usable display the clip buttons stay off, their tool tip and the message saying why.
    explicit KRClipViewController(ScreenGrabber& grabber, QWidget* parent = nullptr);
    ~KRClipViewController() override;

    // Starts a clip of the type; the tool's window hides first.
    void startClip(KRClipType clipType);
    // The overlay of a running area or window clip; null otherwise.
    KRClipSelectionView* selectionView() const { return mSelectionView; }
    // The picture as PNG, not interlaced.
    static QByteArray encodePNG(const QImage& picture);

    // The three clip buttons.
    void allButtonEnabled(bool enabled);
    // Where clips cannot be taken (a Wayland session, no X display) the clip buttons stay off and
    // their tool tip and the message say why.
    void setClipUnavailable(const QString& reason);
    bool isClipAvailable() const { return mUnavailableReason.isEmpty(); }

    KRCustomIconButton* rangeButton() const { return mRangeButton; }
    KRCustomIconButton* windowButton() const { return mWindowButton; }
    KRCustomIconButton* screenButton() const { return mScreenButton; }
    QLabel* messageLabel() const { return mMessageLabel; }

signals:
    // A clip was taken: its PNG data and type.
    void didClipImage(const QByteArray& pngData, KRClipType clipType);

private:
    KRCustomIconButton* makeClipButton(const QString& iconName, KRClipType clipType);
    // With the tool's window gone: the picture of the desktop, then the overlay or the hand-on.
    void captureWithoutToolWindow();
    void selectionDidEnd(const QImage& picture);
    void executeDidSelectImage(const QImage& picture);

    ScreenGrabber& mGrabber;
    KRClipType mClipType = KRClipType::area;
    QPointer<QWidget> mToolWindow;
    KRClipSelectionView* mSelectionView = nullptr;

    KRCustomIconButton* mRangeButton;
    KRCustomIconButton* mWindowButton;
    KRCustomIconButton* mScreenButton;
    QLabel* mMessageLabel;
    QString mUnavailableReason;
};
