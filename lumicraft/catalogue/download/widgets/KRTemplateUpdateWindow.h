#pragma once

#include "KRBaseWindowController.h"
#include "download/KRTemplateDownloadServices.h"
#include "download/KRTemplateUpdateMode.h"

#include <QString>

class KRTemplateDownloadManager;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The prompt before an update, as a sheet on the main window: in template mode the size and the
// names of what the update will download; in application mode the offer to update the application
// itself. Ends with OK to update now, cancelled to be reminded later. Main thread only.
class KRTemplateUpdateWindow : public KRBaseWindowController
{
    Q_OBJECT
public:
    KRTemplateUpdateWindow(KRTemplateUpdateMode updateMode, const KRTemplateDownloadManager& manager,
                           QObject* parent = nullptr);

    // Template mode: the download size in whole megabytes (rounded up) in the message; application
    // mode: the application-update message.
    QString updateMessageText() const;
    // Template mode: "・<name>\n" for each item of the update list; application mode: empty.
    QString updateTemplatesText() const;

    void updateNowButtonDidClicked() { endModalSheet(KRModalResponse::ok); }
    void remindLaterButtonDidClicked() { endModalSheet(KRModalResponse::cancel); }

    QPushButton* updateNowButton() const { return mUpdateNowButton; }
    QPushButton* remindLaterButton() const { return mRemindLaterButton; }

protected:
    void setupWindow(QDialog* window) override;

private:
    KRTemplateUpdateMode mUpdateMode;
    const KRTemplateDownloadManager& mManager;
    QLabel* mUpdateMessageTextField = nullptr;
    QPlainTextEdit* mUpdateTemplatesTextView = nullptr;
    QPushButton* mUpdateNowButton = nullptr;
    QPushButton* mRemindLaterButton = nullptr;
};
