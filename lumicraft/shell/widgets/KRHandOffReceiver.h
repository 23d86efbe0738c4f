#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <utility>

class QWidget;

// Holds what another program hands over (a clip of the quick-print tool, the files and links of a
// second start) until the program can take it: while its start-up still runs (until setReady()) and
// while a modal window or sheet is open, so that it neither gets lost nor changes the page under a
// dialog. It then goes on as soon as the last modal window has gone and what the window's closing
// queued has run (a sheet hands its answer on a turn later: the photos chosen in it are placed
// before a hand-off may ask about them). A hold may keep them waiting for something else as well (a
// question that is not a modal window of its own while the save it chose is written).
// What waits is taken in the order it came, one a turn, each as if it had come alone; a receiver that
// keeps only the latest (the tool waits for one answer) lets a later hand-off take the place of one
// that waits. Hand-offs still waiting when the program ends are refused: each tells its user. Main
// thread.
class KRHandOffReceiver : public QObject
{
    Q_OBJECT
public:
    // Takes the hand-off in.
    using Delivery = std::function<void()>;
    // Tells the user that the hand-off was not taken, as the program ends.
    using Refusal = std::function<void()>;
    // Answers true while hand-offs must wait, and keeps resume to call once they need not any more.
    using Hold = std::function<bool(const std::function<void()>& resume)>;
    enum class Keeping { eachInTurn, latestOnly };

    explicit KRHandOffReceiver(Keeping keeping = Keeping::eachInTurn, QObject* parent = nullptr);

    // Delivered now when the program is ready, no modal window is open, the hold lets go and nothing
    // came before it that still waits; else later.
    void receive(Delivery delivery, Refusal refusal = {});
    // The main window is up: a waiting hand-off goes on.
    void setReady();
    void setHold(Hold hold) { mHold = std::move(hold); }
    bool isWaiting() const { return !mWaiting.empty(); }
    // The program ends: each hand-off still waiting is refused, in the order it came.
    void refuseWaiting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct HandOff
    {
        Delivery delivery;
        Refusal refusal;
    };

    void deliverWhenPossible();
    // Tries again after the events queued so far.
    void deliverAfterQueuedEvents();
    void watchModalWindow(QWidget* modal);
    // Whether the hold keeps hand-offs waiting now; it resumes them later.
    bool isHeld();

    Keeping mKeeping;
    bool mReady = false;
    Hold mHold;
    bool mHeld = false;  // the hold has resume and will call it
    std::deque<HandOff> mWaiting;
    QPointer<QWidget> mModalWindow;
};
