#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

// Holds what another program hands over (a clip of the quick-print tool, the files of a second
// start) until the program can take it: while its start-up still runs (until setReady()) and
// while a modal window or sheet is open, so that it neither gets lost nor changes the page under a
// dialog. It then goes on as soon as the last modal window has gone and what the window's closing
// queued has run (a sheet hands its answer on a turn later: the photos chosen in it are placed
// before a hand-off may ask about them). A hand-off that arrives while another of the same receiver
// waits takes its place (the tool waits for one answer, and a later link replaces the earlier one;
// whoever gathers several hand-offs passes a delivery that takes them all). Main thread.
class KRHandOffReceiver : public QObject
{
    Q_OBJECT
public:
    // Takes the hand-off in.
    using Delivery = std::function<void()>;

    explicit KRHandOffReceiver(QObject* parent = nullptr);

    // Delivered now when the program is ready and no modal window is open, else later.
    void receive(Delivery delivery);
    // The main window is up: a waiting hand-off goes on.
    void setReady();
    bool isWaiting() const { return mWaiting.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void deliverWhenPossible();
    // Tries again after the events queued so far.
    void deliverAfterQueuedEvents();
    void watchModalWindow(QWidget* modal);

    bool mReady = false;
    std::optional<Delivery> mWaiting;
    QPointer<QWidget> mModalWindow;
};
