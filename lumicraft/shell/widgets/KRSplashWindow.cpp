/*
 * Drives the splash and About windows from one dialog. In the splash form two things run side by
 * side once the window is up: the start-up machine, whose handlers come from the checks, and a
 * timer loop that asks the machine for the next bar value and closes the window when told to.
 * Closing by the user takes another path, which stops both the machine and the checks and skips
 * the completion.
 */
#include "KRSplashWindow.h"

#include "KRLocalization.h"
#include "KRSplashPicture.h"
#include "KRSplashWindowBase.h"
#include "KRStartupStateMachine.h"
#include "ui_KRSplashWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
// The progress loop's period and the pause before the start-up begins.
constexpr int kProgressIntervalMs = 100;
}  // namespace

KRSplashWindow::KRSplashWindow(QObject* parent)
    : KRBaseWindowController(parent)
{
}

KRSplashWindow::~KRSplashWindow()
{
    // The worker ends (finishing a running handler, whose server checks are cut short) before the
    // handlers' owner goes.
    if (mChecks)
        mChecks->cancelServerChecks();
    mMachine.reset();
    mChecks.reset();
}

void KRSplashWindow::showSplashWindow(std::function<void()> completion)
{
    mMode = modeSplash;
    mDidFinish = std::move(completion);
    // The checks register their handlers on the machine when constructed, so the machine comes
    // first; both must exist before the window loads and its timer uses them.
    mMachine = std::make_unique<KRStartupStateMachine>();
    mChecks = std::make_unique<KRStartupChecks>(*mMachine, mEnvironment);
    showModalWindow();
}

void KRSplashWindow::showAboutLumicraftWindow()
{
    mMode = modeAbout;
    setWindowTitle(QStringLiteral("app_full_name"));
    showModalWindow();
}

qint64 KRSplashWindow::state() const
{
    // The About form never creates a machine, so it reports stateAbout.
    return mMachine ? mMachine->state() : qint64(KRStartupStateMachine::stateAbout);
}

qint64 KRSplashWindow::indicatorValue() const
{
    return mMachine ? mMachine->indicatorValue() : 0;
}

QProgressBar* KRSplashWindow::indicator() const
{
    return mUi ? mUi->indicator : nullptr;
}

void KRSplashWindow::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRSplashWindow>();
    mUi->setupUi(window);
    mUi->backgroundImageView->setPixmap(QPixmap::fromImage(KRSplashPicture::image(mUi->backgroundImageView->size())));
    mUi->versionFeild->setText(
        KRStringWithFormat(KRLocalizedString(QStringLiteral("about_version")), {QStringLiteral(LUMICRAFT_VERSION)}));
    mUi->copyrightFeild->setText(KRLocalizedString(QStringLiteral("about_copyright")));
}

QDialog* KRSplashWindow::createWindow(QWidget* parent)
{
    return new KRSplashWindowBase(parent);
}

void KRSplashWindow::windowDidLoad()
{
    initControls();
    QDialog* dialog = window();
    if (mMode == modeSplash) {
        dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        // The cast holds because createWindow() makes a KRSplashWindowBase. The About form leaves
        // the signal unconnected, as it has no start-up to stop.
        connect(static_cast<KRSplashWindowBase*>(dialog), &KRSplashWindowBase::closedByUser, this,
                &KRSplashWindow::splashClosedByUser);
    }
    // The final size is needed for centring: 600 by 400 in an available area of 1920 by 1040 at
    // the origin lands at (660, 320).
    dialog->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), dialog->size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
    if (mMode != modeSplash)
        return;
    QTimer::singleShot(kProgressIntervalMs, this, [this] {
        // The user can close the splash during this first pause; the machine must not start after
        // that.
        if (mClosedByUser)
            return;
        updateProgress();
        mMachine->start();
    });
}

void KRSplashWindow::initControls()
{
    mUi->indicator->setRange(0, indicatorMaximum);
    mUi->indicator->setValue(0);
    mUi->indicator->setVisible(mMode == modeSplash);
}

void KRSplashWindow::updateProgress()
{
    const auto step = mMachine->updateProgress(mUi->indicator->value(), mUi->indicator->maximum());
    mUi->indicator->setValue(int(step.value));
    // The timer is single-shot and set again only while the step asks neither to close nor reports
    // the end, so a stalled machine is still polled.
    if (step.close)
        closeSplash();
    else if (!step.ended)
        QTimer::singleShot(kProgressIntervalMs, this, &KRSplashWindow::updateProgress);
}

void KRSplashWindow::splashClosedByUser()
{
    // Connected in the splash form only, so the machine and the checks exist here.
    mClosedByUser = true;
    mMachine->stop();
    mChecks->cancelServerChecks();
}

void KRSplashWindow::closeSplash()
{
    stopModal(KRModalResponse::ok);
    if (mDidFinish)
        mDidFinish();
}
