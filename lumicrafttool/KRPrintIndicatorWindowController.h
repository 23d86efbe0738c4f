#pragma once

#include <QObject>

#include <atomic>
#include <memory>

class KRPrintIndicatorWindow;

// The tool's small progress window over a job set: the application's print indicator (text, bar,
// check mark) without its cancel button, whose disabled face says "sending" while data is sent and
// which is gone once the set is complete. The window stands over the tool's window, or in the
// middle of the screen while that window is hidden. The bar counts steps up to a maximum. Every
// operation may be called from any thread and acts on the main thread.
class KRPrintIndicatorWindowController : public QObject
{
    Q_OBJECT
public:
    explicit KRPrintIndicatorWindowController(QObject* parent = nullptr);
    ~KRPrintIndicatorWindowController() override;

    // Shows the window application-modal, without waiting.
    void showIndicatorWindow();
    void closeIndicatorWindow();
    // Maximum set, value 0.
    void startProgressWithMaxValue(int maximum);
    void incrementIndicatorWithValue(int steps);
    // The completion text and check mark; the bar ends full.
    void completeProgress();

    int maximum() const { return mMaximum; }
    int value() const { return mValue; }
    bool isCompleted() const { return mCompleted; }
    // The window, for pictures and tests; null before the first show.
    KRPrintIndicatorWindow* window() const { return mWindow.get(); }

private:
    void showValue();

    std::unique_ptr<KRPrintIndicatorWindow> mWindow;
    std::atomic<int> mMaximum = 0;
    std::atomic<int> mValue = 0;
    std::atomic<bool> mCompleted = false;
};
