/*
 * Runs a content download on a pool thread while a modal sheet shows its progress. The two entry
 * points set up the progress, open the sheet and start the run; the run reports back through the
 * observer methods. Those reports and the final result are queued to the main thread, where the
 * progress object and the controls are used. Cancelling only signals the run, so the sheet's
 * normal end still comes from the run's queued result.
 */
#include "KRTemplateDownloadWindow.h"

#include "KRLocalization.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int barSteps = 1000;  // the bar shows the progress in thousandths
constexpr int fullBarPauseMs = 500;

}  // namespace

KRTemplateDownloadWindow::KRTemplateDownloadWindow(const QUrl& downloadURL, Mode mode, quint64 contentsType, QObject* parent)
    : KRBaseWindowController(parent)
    , mDownloadMode(mode)
    , mRun(downloadURL, contentsType, this)
    , mProgress(KRTemplateDownloadProgress::forFiles(1))
{
    setWindowTitle(QStringLiteral("app_full_name"));
}

KRTemplateDownloadWindow::~KRTemplateDownloadWindow() = default;

void KRTemplateDownloadWindow::setupWindow(QDialog* window)
{
    window->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(window);
    mMessage = new QLabel(window);
    mMessage->setWordWrap(true);
    mProgressBar = new QProgressBar(window);
    mProgressBar->setRange(0, barSteps);
    mProgressBar->setTextVisible(false);
    mCancelButton = new QPushButton(window);
    layout->addWidget(mMessage);
    layout->addWidget(mProgressBar);
    layout->addWidget(mCancelButton, 0, Qt::AlignRight);
    connect(mCancelButton, &QPushButton::clicked, this, &KRTemplateDownloadWindow::cancelButtonDidClicked);
    // Escape closes the sheet: it cancels the run as the button does.
    connect(window, &QDialog::rejected, this, &KRTemplateDownloadWindow::cancelButtonDidClicked);
}

void KRTemplateDownloadWindow::windowDidLoad()
{
    mMessage->setText(KRLocalizedString(mDownloadMode == modeFiles ? QStringLiteral("title_templatedata_download_Now")
                                                                   : QStringLiteral("title_template_download_Now")));
    mCancelButton->setText(KRLocalizedString(QStringLiteral("cancel")));
    showProgress();
}

void KRTemplateDownloadWindow::updateTemplatesWithList(const Entries& list, UpdateCompletion completion)
{
    double total = 0;
    for (const auto& entry : list)
        total += double(entry->size());
    // Set before the sheet opens, because windowDidLoad draws the bar from it. The total is the
    // sum of the entries' sizes, so large entries weigh more than small ones.
    mProgress = KRTemplateDownloadProgress::forUpdate(total);
    QThreadPool::globalInstance()->start([this, list, completion = std::move(completion)] {
        Entries finished;
        const KRDownloadResult code = mRun.updateTemplatesWithList(list, finished);
        // The result is queued, so even a run that ends at once cannot close the sheet in the
        // middle of the main thread's present call.
        QMetaObject::invokeMethod(
            this,
            [this, finished, code, completion] {
                // The sheet ends before the completion runs, so a notice or a new sheet opened
                // there does not compete with this one.
                endModalSheet(KRModalResponse::ok);
                if (completion)
                    completion(finished, code, mRun.postcodeCSVPath());
            },
            Qt::QueuedConnection);
    });
    beginModalSheet({});
}

void KRTemplateDownloadWindow::downloadTemplateWithFiles(const QStringList& fileNames, const QString& directory,
                                                         std::function<void(KRDownloadResult)> didFinish)
{
    mProgress = KRTemplateDownloadProgress::forFiles(fileNames.size());
    beginModalSheet({});
    QThreadPool::globalInstance()->start([this, fileNames, directory, didFinish = std::move(didFinish)] {
        const KRDownloadResult code = mRun.downloadTemplate(fileNames, directory);
        QMetaObject::invokeMethod(
            this,
            [this, code, didFinish] {
                endProguress([didFinish, code] {
                    if (didFinish)
                        didFinish(code);
                });
            },
            Qt::QueuedConnection);
    });
}

void KRTemplateDownloadWindow::cancelButtonDidClicked()
{
    mRun.cancel();
}

void KRTemplateDownloadWindow::didReceiveResponse(qint64 expectedLength)
{
    // The report comes from the run's thread, while mProgress belongs to the main thread. Calls
    // queued from one thread to the same object keep their order, so a length is handled before
    // the data reported after it.
    QMetaObject::invokeMethod(this, [this, expectedLength] { mProgress.didReceiveResponse(expectedLength); }, Qt::QueuedConnection);
}

void KRTemplateDownloadWindow::didReceiveDataOfLength(qint64 length)
{
    QMetaObject::invokeMethod(
        this,
        [this, length] {
            mProgress.didReceiveDataOfLength(length);
            showProgress();
        },
        Qt::QueuedConnection);
}

void KRTemplateDownloadWindow::showProgress()
{
    // The bar is null until setupWindow has run; the state stays in mProgress and windowDidLoad
    // draws it then.
    if (mProgressBar)
        mProgressBar->setValue(int(mProgress.fraction() * barSteps));
}

void KRTemplateDownloadWindow::endProguress(std::function<void()> then)
{
    mProgress.finish();
    showProgress();
    // With this as the timer's context, destroying the window during the pause drops the call, and
    // `then` does not run.
    QTimer::singleShot(fullBarPauseMs, this, [this, then = std::move(then)] {
        endModalSheet(KRModalResponse::ok);
        then();
    });
}
