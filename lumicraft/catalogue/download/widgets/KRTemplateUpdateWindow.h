#pragma once

#include "KRBaseWindowController.h"

#include <QString>

class KRTemplateDownloadManager;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The prompt before an update, as a sheet on the main window: in template mode (1) the size and the
// names of what the update will download; in application mode (0) the offer to update the
// application itself. Ends with 1 for "update now", 0 for "later". Main thread only.
class KRTemplateUpdateWindow : public KRBaseWindowController
{
    Q_OBJECT
public:
    static constexpr qint64 modeApplication = 0;
    static constexpr qint64 modeTemplates = 1;

    KRTemplateUpdateWindow(qint64 updateMode, const KRTemplateDownloadManager& manager, QObject* parent = nullptr);

    // Template mode: the download size in whole megabytes (rounded up) in the message; application
    // mode: the application-update message.
    QString updateMessageText() const;
    // Template mode: "・<name>\n" for each item of the update list; application mode: empty.
    QString updateTemplatesText() const;

    void updateNowButtonDidClicked() { endModalSheet(1); }
    void remindLaterButtonDidClicked() { endModalSheet(0); }

    QPushButton* updateNowButton() const { return mUpdateNowButton; }
    QPushButton* remindLaterButton() const { return mRemindLaterButton; }

protected:
    void setupWindow(QDialog* window) override;

private:
    qint64 mUpdateMode;
    const KRTemplateDownloadManager& mManager;
    QLabel* mUpdateMessageTextField = nullptr;
    QPlainTextEdit* mUpdateTemplatesTextView = nullptr;
    QPushButton* mUpdateNowButton = nullptr;
    QPushButton* mRemindLaterButton = nullptr;
};
