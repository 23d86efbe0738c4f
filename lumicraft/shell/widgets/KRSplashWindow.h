#pragma once

#include "KRBaseWindowController.h"
#include "KRStartupChecks.h"

#include <functional>
#include <memory>

class KRStartupStateMachine;
class QProgressBar;
namespace Ui {
class KRSplashWindow;
}

// The splash window and the About window. In its splash form (mode 1) it runs the start-up
// machine with its checks while the bar fills, and closes itself once the start-up is done,
// calling didFinish; a failed check stops or stalls the machine and the bar with it, and its error
// alert ends the application. The user may close the splash at any time (Escape or the window
// manager): the start-up stops, its server checks are cancelled, didFinish is not called and
// wasClosedByUser() answers true; the program then quits. In its About form (mode 0) it shows the
// picture, the version and the copyright with a title bar, without the bar and without any
// start-up work. Main thread only.
class KRSplashWindow : public KRBaseWindowController
{
    Q_OBJECT
public:
    enum Mode : qint64 { modeAbout = 0, modeSplash = 1 };
    // The bar's range: the targets (11 per state, 99 at the end) and the step of 5 reach it only
    // once the start-up is done.
    static constexpr int indicatorMaximum = 100;

    explicit KRSplashWindow(QObject* parent = nullptr);
    ~KRSplashWindow() override;

    // Runs the start-up application-modally; returns when the window closed (completion already
    // run), the user closed it, or the application was asked to end after an error alert
    // (completion not run in either).
    void showSplashWindow(std::function<void()> completion);
    // Runs the About window application-modally until the user closes it.
    void showAboutLumicraftWindow();

    qint64 mode() const { return mMode; }
    // The machine's state: 0 in the About form and before the start-up began.
    qint64 state() const;
    // The value the bar moves towards.
    qint64 indicatorValue() const;
    // The user closed the splash before the start-up was done.
    bool wasClosedByUser() const { return mClosedByUser; }
    const std::function<void()>& didFinish() const { return mDidFinish; }
    void setDidFinish(std::function<void()> didFinish) { mDidFinish = std::move(didFinish); }

    // What the start-up checks read (printer manager, screen, clock); set before showSplashWindow.
    void setStartupEnvironment(KRStartupChecks::Environment environment) { mEnvironment = std::move(environment); }
    // The bar; null until the window is loaded.
    QProgressBar* indicator() const;

protected:
    void setupWindow(QDialog* window) override;
    QDialog* createWindow(QWidget* parent) override;
    void windowDidLoad() override;

private:
    void initControls();
    void updateProgress();
    void closeSplash();
    void splashClosedByUser();

    std::unique_ptr<Ui::KRSplashWindow> mUi;
    qint64 mMode = modeAbout;
    KRStartupChecks::Environment mEnvironment = KRStartupChecks::Environment::standard();
    std::unique_ptr<KRStartupStateMachine> mMachine;
    std::unique_ptr<KRStartupChecks> mChecks;
    std::function<void()> mDidFinish;
    bool mClosedByUser = false;
};
