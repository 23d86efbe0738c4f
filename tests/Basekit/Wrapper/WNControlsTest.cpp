/*
 * Checks a text field that limits its input, the edit derived from two texts, the change signals
 * of an operation and an animated progress bar. The field's rule is first tested as a plain
 * function over a table of edits, then through key events sent to a real widget. The progress
 * tests run against the real clock and depend on runEventsFor() to keep the event loop going, so
 * their waits leave a margin around the animation times.
 */
#include "WNAnimatedProgressIndicator.h"
#include "WNLimitTextField.h"
#include "WNOperation.h"
#include "WNTextEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// One edit and its verdict: length characters of current, from location on, give way to
// replacement. A maxLength of 0 means no limit, and without digitsOnly no character set is passed
// at all.
struct LimitCase
{
    const char* current;
    qsizetype location;
    qsizetype length;
    const char* replacement;
    qulonglong maxLength;
    bool digitsOnly;
    bool accepted;
};

class LimitFieldEdit : public testing::TestWithParam<LimitCase>
{
};

TEST_P(LimitFieldEdit, AcceptsOrRefuses)
{
    const LimitCase& c = GetParam();
    const std::optional<QString> digits = c.digitsOnly ? std::optional(QStringLiteral("0123456789")) : std::nullopt;
    EXPECT_EQ(WNLimitTextField::shouldChangeText(QString::fromUtf8(c.current), c.location, c.length,
                                                 QString::fromUtf8(c.replacement), c.maxLength, digits),
              c.accepted);
}

// The length after the edit is what counts: 5 - 1 + 1 = 5 fits a limit of 5, while 5 - 0 + 1 = 6
// does not. "12a" is refused entirely, not cut down to "12".
INSTANTIATE_TEST_SUITE_P(Cases, LimitFieldEdit,
                         testing::Values(LimitCase{"abcde", 2, 1, "x", 5, false, true},          // replace one of five
                                         LimitCase{"abcde", 5, 0, "x", 5, false, false},         // insert a sixth
                                         LimitCase{"abcdefghij", 10, 0, "xyz", 0, false, true},  // no limit
                                         LimitCase{"", 0, 0, "12a", 0, true, false},             // pasted as a whole
                                         LimitCase{"1", 1, 0, "23", 0, true, true},
                                         LimitCase{"123", 1, 1, "", 0, true, true},        // deleting
                                         LimitCase{"abc", -1, 0, "x", 0, false, false}));  // no place

TEST(LimitTextField, ARefusedTypingKeepsTextAndCaret)
{
    WNLimitTextField field;
    field.setMaxTextLength(3);
    field.setInputCharacterSet(QStringLiteral("0123456789"));
    for (const QString& key :
         {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        // The event carries its character as text, with key code 0. "a" is outside the set and "4"
        // would be a fourth character, so "123" remains. sendEvent delivers at once, so no event
        // loop is needed before the checks.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(&field, &press);
    }
    EXPECT_EQ(field.text(), QStringLiteral("123"));
    EXPECT_EQ(field.cursorPosition(), 3);
}

TEST(TextEdit, IsDerivedFromTheTextsBeforeAndAfter)
{
    // The common start "ab" and the common end "d" are left out: 4 - 2 - 1 = 1 character, the "c"
    // at 2, is replaced by "XY".
    const WNTextEdit edit = WNTextEdit::between(QStringLiteral("abcd"), QStringLiteral("abXYd"));
    EXPECT_EQ(edit.location, 2);
    EXPECT_EQ(edit.length, 1);
    EXPECT_EQ(edit.replacement, QStringLiteral("XY"));
}

TEST(Operation, AnnouncesTheOldAndNewKeysInOrder)
{
    WNOperation operation;
    QStringList heard;
    QObject::connect(&operation, &WNOperation::willChangeValueForKey,
                     [&heard](const QString& key) { heard << QStringLiteral("will ") + key; });
    QObject::connect(&operation, &WNOperation::didChangeValueForKey,
                     [&heard](const QString& key) { heard << QStringLiteral("did ") + key; });
    operation.start();
    // Drops the signals of start() itself, leaving only the step from executing to finished.
    heard.clear();
    operation.setStatus(WNOperation::Finished);
    EXPECT_EQ(heard,
              QStringList({QStringLiteral("will isExecuting"), QStringLiteral("will isFinished"),
                           QStringLiteral("did isExecuting"), QStringLiteral("did isFinished")}));
    EXPECT_TRUE(operation.isFinished());
    heard.clear();
    operation.setStatus(7);
    // A status without a key of its own is announced as "status". Index 1 is the new state's
    // signal, after the old state's at index 0.
    EXPECT_EQ(heard.at(1), QStringLiteral("will status"));
}

// Handles events for the given time. A plain sleep would hold up the timers and queued calls the
// bar depends on; the loop is needed because processEvents returns as soon as nothing is pending.
void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(AnimatedProgressIndicator, ReachesTheMaximumAndReportsOnce)
{
    WNAnimatedProgressIndicator bar;
    int reports = 0;
    QObject::connect(&bar, &WNAnimatedProgressIndicator::didIndicatorMaxValue, [&reports] { ++reports; });
    // The animation lasts 0.3 seconds: after 100 ms it must be under way, and 700 ms more leave
    // ample time to end.
    bar.startProgressIndicatorWithMaxValue(100, 0.3);
    runEventsFor(100);
    EXPECT_GT(bar.doubleValue(), 0);
    EXPECT_LT(bar.doubleValue(), 100);
    EXPECT_EQ(reports, 0);
    runEventsFor(700);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(reports, 1);
}

TEST(AnimatedProgressIndicator, TwoQuickIncrementsEndAtTwentyAndOtherThreadsAreQueued)
{
    WNAnimatedProgressIndicator bar;
    bar.setRange(0, 100);
    bar.incrementBy(10, 5);
    // The first increment would take 5 seconds. The second one completes it at once, then runs
    // from 10 to 20 in 0.2 seconds, so 600 ms are enough.
    bar.incrementBy(10, 0.2);
    EXPECT_DOUBLE_EQ(bar.startValue(), 10);  // the first jumped to its end
    EXPECT_DOUBLE_EQ(bar.endValue(), 20);
    EXPECT_GE(bar.doubleValue(), 10);
    runEventsFor(600);
    EXPECT_EQ(bar.value(), 20);

    QThread* worker = QThread::create([&bar] { bar.endProgressIndicator(); });
    worker->start();
    // wait() blocks this thread without handling its events, so the worker's call is still queued
    // when the value is checked next.
    worker->wait();
    delete worker;
    EXPECT_EQ(bar.value(), 20);  // queued, not run on the worker
    runEventsFor(50);
    EXPECT_EQ(bar.value(), 100);
}

}  // namespace
