#pragma once

#include "KRAlert.h"
#include "KRConfirmResult.h"

#include <QString>
#include <QStringList>

class QWidget;
struct WNInstanceLockFault;

// The one way the application shows an error, an alert or a confirmation. Class operations
// only. Every alert has the program's localised name as its window title ("app_full_name" unless
// the program names its alerts otherwise at start-up); an empty message or
// informative text is shown as a single space. Alerts run on the main thread: the asynchronous
// forms queue themselves there, the modal forms run there (a caller on another thread waits for
// the answer).
class KRAlertController
{
public:
    KRAlertController() = delete;

    // The string key of every alert's window title; called once at start-up, before any alert.
    static void setWindowTitleKey(const QString& key);

    // ----- generic forms -----
    // Critical alert queued on the main thread; the application ends once it is dismissed.
    static void error(const QString& title, const QString& message);
    // Critical alert queued on the main thread.
    static void alert(const QString& title, const QString& message);
    // Informational alert queued on the main thread: it tells of work done as asked, so it carries
    // the information icon rather than the error one.
    static void notice(const QString& title, const QString& message);
    // Critical alert: on the main thread shown at once (returns when dismissed), queued otherwise.
    static void alertInMainThred(const QString& title, const QString& message);
    // Critical alert shown 0.5 s later; isAlertSyncShowing() is true from this call until it is
    // dismissed. The title is used as given; a null message adds no informative text.
    static void alertSyncWithTitle(const QString& title, const QString& message);
    // Warning alert with a "don't show again" box; nothing happens for a suppressed id.
    static void alert(const QString& title, const QString& message, quint64 alertID);
    static KRAlert createAlert(const QString& title, const QString& message);
    // Informational confirmation: button1, button2 when non-empty, then "cancel"; answers
    // 1000, 1001 or 1002.
    static int conf(const QString& title, const QString& message, const QString& button1, const QString& button2,
                    QWidget* accessoryView);
    // Informational confirmation with the buttons in order; answers 1000 + index.
    static int conf(const QString& title, const QString& message, const QStringList& buttons, QWidget* accessoryView);
    // As above with a "don't show again" box: a suppressed id answers 1000 without showing
    // anything; the id is suppressed only when the first button was pressed with the box on.
    static int conf(const QString& title, const QString& message, const QStringList& buttons, QWidget* accessoryView,
                    quint64 confirmID);
    // Confirmation from any thread; the caller waits for the answer (1000 + index).
    static int syncConf(const QString& title, const QString& message, const QStringList& buttons, QWidget* accessoryView);
    static KRAlert createConfirm(const QString& title, const QString& message, const QStringList& buttons,
                                 QWidget* accessoryView);

    static bool isAlertSyncShowing();
    static bool isSuppressedAlert(quint64 alertID);
    static bool isSuppressedConfirm(quint64 confirmID);
    static void saveSuppressedAlert(quint64 alertID);
    static void saveSuppressedConfirm(quint64 confirmID);

    // ----- errors (the application ends after each) -----
    static void errorDoubleStart();
    // A second start whose files the running copy did not take because it is quitting; shown above
    // that copy's window, and returns once it is dismissed (the start then ends itself).
    static void errorRunningCopyQuits();
    // The program's lock cannot be used (what stands at its path, whose it is, or why it does not
    // open), so whether another copy runs cannot be known; logged as the start's end, and returns
    // once dismissed (the start then ends itself).
    static void errorInstanceLockUnusable(const WNInstanceLockFault& fault);
    static void errorNoPrinterDriver();
    static void errorSystemRequirements();
    static void errorNoFileAndMemory();
    static void errorNoMemory();
    static void errorUnsupportedOS();
    static void errorAbnormalDetection();

    // ----- alerts -----
    static void alertInvalidateFile();
    static void alertInvalidateTemplate();
    static void alertOverLimitImage();
    static void alertOverLimitStamp();
    static void alertOverLimitText();
    static void alertOverLimitString();
    static void alertEditNoMemory();
    static void alertNoSelectPrinter();
    static void alertSaveFailed();
    static void alertImageReadFailed();
    static void alertChangeResolutioin();
    static void alertNoTemplatePhoto();
    static void alertOverLimitPhotos();
    // "Too many photos are selected." with the number that may be selected.
    static void alertOverLimitPhotos(qsizetype limit);
    static void alertCannnotBePrinted();
    static void alertSelectedPrinterChangeFailure();
    static void alertReadForbiddenFolder();
    static void alertFolderNotExist();
    static void alertHelpUnreachable();
    static void alertTemplateCopyError();
    static void alertTemplateDownloadNetworkDisconnect();
    static void alertIncludeUnsupportFile();
    static void alertDropFileNotPrint();
    static void alertSelectedAddresMax();
    static void alertDropFileNotPrintWithEncryption();
    static void alertConvertSaveFile();
    static void alertPostcodeSearchFile();
    static void alertPaperSourceChangeFailure();
    static void alertOverLimitShape();
    static void alertOverLimitDiscPreset();
    static void alertConvertDiscoraData();
    static void alertSystemRequirements();
    static void alertSelectedPaperNotSupport();
    static void alertOverLimitImageFrame();
    // Suppressible (id 40).
    static void alertDuplexPhotoMediaSelected(const QString& mediaName);
    // The alert operation above whose message has the localisation key, for the models that
    // report alerts by key ("alert_save_failed", "alert_convert_savefile", ...); a key without an
    // operation of its own is logged and shown as a queued critical alert of its text.
    static void alertWithLocalizationKey(const QString& key);

    // ----- confirmations (main thread) -----
    static KRConfirmResult alertTemplateNetworkError();
    static KRConfirmResult confTemplateRoadError();
    static KRConfirmResult confOverwriteSave();
    static KRConfirmResult confDeleteItem();
    static KRConfirmResult confDeletePage();
    // True when the user cancelled.
    static bool confDidChangePaperSizeAlert();
    // True when the user did not confirm the deletion.
    static bool confDeletaAddress();
    static KRConfirmResult confEditAppTerminate();
    // True when the user lets a new clip from the quick-print tool replace the clip design edited
    // on the edit page ("replace"), false for "cancel".
    static bool confReplaceEditedClip();
    // True when the notice was not acknowledged with its one button.
    static bool confAirPrintDiscLabel();
    static KRConfirmResult confDeleteTemplate();
    static KRConfirmResult confDeleteProtrudingItem();
    // The quality ID cards print at (qualityName, as the print settings show it). Suppressible
    // (id 14); true when cancelled, a suppressed confirmation counts as ok.
    static bool confIDCardPrintDensity(const QString& qualityName);
    // True when cancelled.
    static bool confPhotoSaveFormatPath();

    // Identifiers of the suppressible alert and confirmation.
    static constexpr quint64 kDuplexPhotoMediaAlertID = 40;
    static constexpr quint64 kIDCardPrintDensityConfirmID = 14;
};
