#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Holds a clip the quick-print tool hands over until the program can take it: while its start-up
// still runs (until setReady()) and while a modal window or sheet is open, so that the clip neither
// gets lost nor changes the page under a dialog. The clip then goes on as soon as the last modal
// window has gone. A clip that arrives while another waits takes its place (the tool waits for
// one answer). Main thread.
class KRToolClipReceiver : public QObject
{
    Q_OBJECT
public:
    using Delivery = std::function<void(const QString& imagePath, const QString& clipLabel)>;

    explicit KRToolClipReceiver(Delivery deliver, QObject* parent = nullptr);

    // Delivered now when the program is ready and no modal window is open, else later.
    void receive(const QString& imagePath, const QString& clipLabel);
    // The main window is up: a waiting clip goes on.
    void setReady();
    bool hasWaitingClip() const { return mWaiting.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Clip
    {
        QString imagePath;
        QString clipLabel;
    };

    void deliverWhenPossible();
    void watchModalWindow(QWidget* modal);

    Delivery mDeliver;
    bool mReady = false;
    std::optional<Clip> mWaiting;
    QPointer<QWidget> mModalWindow;
};
