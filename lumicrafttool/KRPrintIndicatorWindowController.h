#pragma once

#include <QObject>

#include <atomic>
#include <memory>

class KRPrintIndicatorWindow;

// The tool's small progress window over a job set: the application's print indicator (text, bar,
// check mark, Cancel button), which is gone once the set is complete. Each show makes a new window.
// The window stands over the tool's window, or in the middle of the screen while that window is
// hidden; it blocks no other window, so the tool can still be quit while a set runs. The bar counts
// steps up to a maximum. While the set runs, the Cancel button, Escape and closing the window ask
// for the set to be cancelled (cancelRequested()) and close the window. Every operation may be
// called from any thread and acts on the main thread, except cancel().
class KRPrintIndicatorWindowController : public QObject
{
    Q_OBJECT
public:
    explicit KRPrintIndicatorWindowController(QObject* parent = nullptr);
    ~KRPrintIndicatorWindowController() override;

    // Shows a new window, without waiting; the set it shows can be cancelled.
    void showIndicatorWindow();
    void closeIndicatorWindow();
    // Maximum set, value 0.
    void startProgressWithMaxValue(int maximum);
    void incrementIndicatorWithValue(int steps);
    // The completion text and check mark; the bar ends full and the Cancel button goes.
    void completeProgress();
    // What the Cancel button does while the set runs: cancelRequested(), once, and the window
    // closes. Nothing once the set is complete or the window closed. Main thread.
    void cancel();

    int maximum() const { return mMaximum; }
    int value() const { return mValue; }
    bool isCompleted() const { return mCompleted; }
    // The window of the last show, for pictures and tests; null before the first show.
    KRPrintIndicatorWindow* window() const { return mWindow.get(); }

signals:
    // The user asked for the running set to be cancelled. Main thread.
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();

    std::unique_ptr<KRPrintIndicatorWindow, void (*)(KRPrintIndicatorWindow*)> mWindow;
    std::atomic<int> mMaximum = 0;
    std::atomic<int> mValue = 0;
    std::atomic<bool> mCompleted = false;
    // The shown set runs: it can still be cancelled.
    std::atomic<bool> mCancellable = false;
};
