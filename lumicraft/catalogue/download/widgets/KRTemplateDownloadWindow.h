#pragma once

#include "KRBaseWindowController.h"
#include "download/KRTemplateDownloadProgress.h"
#include "download/KRTemplateDownloadRun.h"

#include <QUrl>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress sheet of a content download, which also carries it out: an update run over the
// update list, or the named files of one design folder. The transfers run on a pool thread
// (KRTemplateDownloadRun); progress, the end of the sheet and the completion come on the main
// thread. The sheet ends when the run does (a file download first shows the full bar for half a
// second). Cancel stops the transfer in progress and the run before its next item. The window must
// stay alive until its completion has run. Main thread only.
class KRTemplateDownloadWindow : public KRBaseWindowController, private KRTemplateDownloadRun::Observer
{
    Q_OBJECT
public:
    using Entries = KRTemplateDownloadRun::Entries;
    // The finished items, the result code and, when a postcode record finished, its postcode list.
    using UpdateCompletion
        = std::function<void(const Entries& finished, KRDownloadResult code, const QString& postcodeCSVPath)>;

    enum class Mode : qint64 {
        modeUpdate = 0,
        modeFiles = 1,
    };
    using enum Mode;

    KRTemplateDownloadWindow(const QUrl& downloadURL, Mode mode, quint64 contentsType, QObject* parent = nullptr);
    ~KRTemplateDownloadWindow() override;

    void updateTemplatesWithList(const Entries& list, UpdateCompletion completion);
    void downloadTemplateWithFiles(const QStringList& fileNames, const QString& directory,
                                   std::function<void(KRDownloadResult code)> didFinish);
    void cancelButtonDidClicked();

    // The controls, null until the window is loaded.
    QLabel* downloadMessageLabel() const { return mMessage; }
    QProgressBar* downloadProguress() const { return mProgressBar; }
    QPushButton* cancelButton() const { return mCancelButton; }
    const KRTemplateDownloadProgress& progress() const { return mProgress; }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void didReceiveResponse(qint64 expectedLength) override;
    void didReceiveDataOfLength(qint64 length) override;
    void showProgress();
    // Shows the full bar for half a second, then ends the sheet and runs `then`.
    void endProguress(std::function<void()> then);

    Mode mDownloadMode;
    KRTemplateDownloadRun mRun;
    KRTemplateDownloadProgress mProgress;
    QLabel* mMessage = nullptr;
    QProgressBar* mProgressBar = nullptr;
    QPushButton* mCancelButton = nullptr;
};
