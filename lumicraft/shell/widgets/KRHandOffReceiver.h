#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

// Holds what another program hands over (a clip of the quick-print tool, the files of a second
// start) until the program can take it: while its start-up still runs (until setReady()) and
// while a modal window or sheet is open, so that it neither gets lost nor changes the page under a
// dialog. It then goes on as soon as the last modal window has gone and what the window's closing
// queued has run (a sheet hands its answer on a turn later: the photos chosen in it are placed
// before a hand-off may ask about them). A hand-off that arrives while another of the same receiver
// waits takes its place (the tool waits for one answer, and a later link replaces the earlier one;
// whoever gathers several hand-offs passes a delivery that takes them all). A hold may keep them
// waiting for something else as well (a question that is not a modal window of its own while the
// save it chose is written). Main thread.
class KRHandOffReceiver : public QObject
{
    Q_OBJECT
public:
    // Takes the hand-off in.
    using Delivery = std::function<void()>;
    // Answers true while hand-offs must wait, and keeps resume to call once they need not any more.
    using Hold = std::function<bool(const std::function<void()>& resume)>;

    explicit KRHandOffReceiver(QObject* parent = nullptr);

    // Delivered now when the program is ready, no modal window is open and the hold lets go, else later.
    void receive(Delivery delivery);
    // The main window is up: a waiting hand-off goes on.
    void setReady();
    void setHold(Hold hold) { mHold = std::move(hold); }
    bool isWaiting() const { return mWaiting.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void deliverWhenPossible();
    // Tries again after the events queued so far.
    void deliverAfterQueuedEvents();
    void watchModalWindow(QWidget* modal);
    // Whether the hold keeps hand-offs waiting now; it resumes them later.
    bool isHeld();

    bool mReady = false;
    Hold mHold;
    bool mHeld = false;  // the hold has resume and will call it
    std::optional<Delivery> mWaiting;
    QPointer<QWidget> mModalWindow;
};
