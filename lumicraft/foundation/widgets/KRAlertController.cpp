/*
 * Builds localised alerts and confirmations and hands them to the shared presenter on the main
 * thread. Plain alerts are queued and return at once, while confirmations wait for the button and
 * turn its number into a result. The methods for single situations mostly pass a text key to one
 * of the generic forms, and the form chosen decides the style, the delay and whether the
 * application ends afterwards. Forms that take an ID ask the settings first whether the user has
 * silenced it, and store it after the alert if the box was ticked.
 */
#include "KRAlertController.h"

#include "KRAlertPresenter.h"
#include "KRApplicationShell.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "KRUsersFolder.h"
#include "KRUtil.h"
#include "WNLog.h"
#include "WNProcessManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <atomic>
#include <functional>

namespace {

// Extra wait of alertSyncWithTitle() after its turn of the main loop, before the alert opens.
constexpr int kAlertSyncDelayMs = 500;

// Atomic because alertSyncWithTitle() sets it on the caller's thread and the main thread clears
// it.
std::atomic<bool> gAlertSyncShowing{false};

QString text(const char* key)
{
    return KRLocalizedString(QString::fromLatin1(key));
}

// Set at start-up, before any alert, on the main thread.
QString& windowTitleKey()
{
    // Holds the key and not the text, so the title is looked up anew for each alert built. The
    // returned reference is what setWindowTitleKey() assigns through.
    static QString key = QStringLiteral("app_full_name");
    return key;
}

// Null counts as empty too, so an alert from buildAlert() carries at least a space and its
// informative text isn't null, which would mean "none" to the presenter.
QString spaceIfEmpty(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

// Runs the alert on the main thread and answers its button; a caller on another thread waits.
int runModal(KRAlert& alert)
{
    // Stays -1 unless the presenter answers; the callers that compare with kAlertFirstButtonReturn
    // then take it as not confirmed.
    int answer = -1;
    // Capturing by reference relies on the call being synchronous. It also lets the caller read
    // suppressionChecked from its own alert afterwards.
    KRUtil::executeMainThreadSync([&alert, &answer] { answer = KRAlertPresenter::shared().runModal(alert); });
    return answer;
}

// Common start of nearly all alerts here. It adds no buttons, so the presenter shows its single
// default one unless the caller fills the list.
KRAlert buildAlert(const QString& title, const QString& message, int style)
{
    KRAlert alert;
    alert.windowTitle = KRLocalizedString(windowTitleKey());
    alert.messageText = spaceIfEmpty(title);
    alert.informativeText = spaceIfEmpty(message);
    alert.style = style;
    return alert;
}

// Shows the error alert once the caller's turn of the main loop is over; the application ends once
// it is dismissed.
void showErrorThenTerminate(KRAlert alert)
{
    // The lambda owns a copy because the caller's alert is gone by the time it runs; mutable,
    // since the presenter writes into the alert.
    KRUtil::executeOnNextMainTurn(nullptr, [alert]() mutable {
        KRAlertPresenter::shared().runModal(alert);
        // Comes after the modal run returns, so the user has read the message before the
        // application goes down.
        KRApplicationShell::sharedManager().terminate();
    });
}

// Shows the alert once the caller's turn of the main loop is over; nobody waits for it.
void showOnNextMainTurn(KRAlert alert)
{
    KRUtil::executeOnNextMainTurn(nullptr, [alert]() mutable { KRAlertPresenter::shared().runModal(alert); });
}

// Only asks for the check box. Whoever runs the alert must read suppressionChecked afterwards and
// save the ID.
void showSuppressionButton(KRAlert& alert)
{
    alert.showsSuppressionButton = true;
    alert.suppressionButtonTitle = text("suppression_basic");
}

void errorWithKey(const char* key)
{
    KRAlertController::error(text(key), QString());
}

void alertWithKey(const char* key)
{
    KRAlertController::alert(text(key), QString());
}

void noticeWithKey(const char* key)
{
    KRAlertController::notice(text(key), QString());
}

// The null message reaches alertSyncWithTitle() unchanged, so these alerts have no informative
// text, where the other key helpers end up with a single space.
void alertSyncWithKey(const char* key)
{
    KRAlertController::alertSyncWithTitle(text(key), QString());
}

void alertInMainThreadWithKey(const char* key)
{
    KRAlertController::alertInMainThred(text(key), QString());
}

// The button1/button2 form with the title key: the button, then the form's own "cancel".
int confirmWithCancel(const char* titleKey, const char* button)
{
    // The empty second button is dropped by conf(), leaving two: the given button answers 1000 and
    // "cancel" 1001.
    return KRAlertController::conf(text(titleKey), QString(), text(button), QString(), nullptr);
}

// The order of the keys fixes the answers, 1000 for the first, 1001 for the second and so on. No
// "cancel" is added; a caller that wants one lists it.
int confirmList(const QString& title, const QString& message, const QList<const char*>& buttonKeys)
{
    QStringList buttons;
    for (const char* key : buttonKeys)
        buttons.append(text(key));
    return KRAlertController::conf(title, message, buttons, nullptr);
}

// Everything but the first button counts as cancel, including an answer of -1.
KRConfirmResult firstButtonOrCancel(int answer, KRConfirmResult onFirst)
{
    return answer == kAlertFirstButtonReturn ? onFirst : KRConfirmResultCancel;
}

}  // namespace

// ----- generic forms -----

void KRAlertController::error(const QString& title, const QString& message)
{
    // Returns before the alert is on screen, so the caller's code runs on and must not count on
    // the application having ended.
    showErrorThenTerminate(buildAlert(title, message, KRAlert::StyleCritical));
}

void KRAlertController::alert(const QString& title, const QString& message)
{
    showOnNextMainTurn(buildAlert(title, message, KRAlert::StyleCritical));
}

void KRAlertController::notice(const QString& title, const QString& message)
{
    // Differs from alert() only in the informational style.
    showOnNextMainTurn(buildAlert(title, message, KRAlert::StyleInformational));
}

void KRAlertController::setWindowTitleKey(const QString& key)
{
    windowTitleKey() = key;
}

void KRAlertController::alertInMainThred(const QString& title, const QString& message)
{
    // The texts are localised on the calling thread; only the presenter's part is handed to the
    // main thread.
    KRAlert alert = buildAlert(title, message, KRAlert::StyleCritical);
    KRUtil::executeMainThread([alert]() mutable { KRAlertPresenter::shared().runModal(alert); });
}

void KRAlertController::alertSyncWithTitle(const QString& title, const QString& message)
{
    // Set before anything is queued, so isAlertSyncShowing() is already true when this method
    // returns and stays so through the delay.
    gAlertSyncShowing = true;
    // Not made with buildAlert(), which would turn an empty title or message into a space.
    KRAlert alert;
    alert.windowTitle = KRLocalizedString(windowTitleKey());
    alert.messageText = title;
    // Tests for null and not for empty: QString() leaves the informative text out, while "" still
    // sets an empty one.
    if (!message.isNull())
        alert.informativeText = message;
    alert.style = KRAlert::StyleCritical;
    // Despite its name the method doesn't wait: it returns here, and the alert opens one main loop
    // turn and 500 ms later.
    KRUtil::executeOnNextMainTurn(nullptr, [alert] {
        // With the application object as context, the callback runs on that object's thread and is
        // dropped if the object is destroyed first.
        QTimer::singleShot(kAlertSyncDelayMs, QCoreApplication::instance(), [alert]() mutable {
            KRAlertPresenter::shared().runModal(alert);
            // Cleared after the modal run, so the flag also covers the time the alert is open.
            gAlertSyncShowing = false;
        });
    });
}

void KRAlertController::alert(const QString& title, const QString& message, quint64 alertID)
{
    if (isSuppressedAlert(alertID))
        return;
    KRAlert alert = createAlert(title, message);
    showSuppressionButton(alert);
    // The tick is written into the lambda's own copy of the alert, so the ID has to be saved in
    // here; the method itself has long returned.
    KRUtil::executeOnNextMainTurn(nullptr, [alert, alertID]() mutable {
        KRAlertPresenter::shared().runModal(alert);
        if (alert.suppressionChecked)
            saveSuppressedAlert(alertID);
    });
}

KRAlert KRAlertController::createAlert(const QString& title, const QString& message)
{
    // Warning style, unlike the critical style of the alert() form without an ID.
    return buildAlert(title, message, KRAlert::StyleWarning);
}

// Puts "cancel" last. Its answer therefore depends on button2: 1001 when that is empty, 1002 when
// it is given.
int KRAlertController::conf(const QString& title, const QString& message, const QString& button1, const QString& button2,
                            QWidget* accessoryView)
{
    QStringList buttons{button1};
    if (!button2.isEmpty())
        buttons.append(button2);
    buttons.append(text("cancel"));
    return conf(title, message, buttons, accessoryView);
}

int KRAlertController::conf(const QString& title, const QString& message, const QStringList& buttons, QWidget* accessoryView)
{
    KRAlert alert = createConfirm(title, message, buttons, accessoryView);
    return runModal(alert);
}

int KRAlertController::conf(const QString& title, const QString& message, const QStringList& buttons, QWidget* accessoryView,
                            quint64 confirmID)
{
    // Silenced, the question counts as answered with the first button, so the first button must be
    // the one that goes ahead.
    if (isSuppressedConfirm(confirmID))
        return kAlertFirstButtonReturn;
    KRAlert alert = createConfirm(title, message, buttons, accessoryView);
    showSuppressionButton(alert);
    const int answer = runModal(alert);
    // A tick together with another button isn't stored: later calls would otherwise go ahead with
    // what the user has just declined.
    if (answer == kAlertFirstButtonReturn && alert.suppressionChecked)
        saveSuppressedConfirm(confirmID);
    return answer;
}

int KRAlertController::syncConf(const QString& title, const QString& message, const QStringList& buttons,
                                QWidget* accessoryView)
{
    // Nothing differs from conf(), which already waits for the answer on whatever thread it is
    // called.
    return conf(title, message, buttons, accessoryView);
}

KRAlert KRAlertController::createConfirm(const QString& title, const QString& message, const QStringList& buttons,
                                         QWidget* accessoryView)
{
    KRAlert alert = buildAlert(title, message, KRAlert::StyleInformational);
    alert.buttons = buttons;
    // The alert holds the view in a QPointer: it doesn't own it, and the pointer turns null if the
    // view is destroyed before the alert is shown.
    alert.accessoryView = accessoryView;
    return alert;
}

bool KRAlertController::isAlertSyncShowing()
{
    return gAlertSyncShowing;
}

bool KRAlertController::isSuppressedAlert(quint64 alertID)
{
    return KRConfig::suppressedAlertIDs().contains(alertID);
}

bool KRAlertController::isSuppressedConfirm(quint64 confirmID)
{
    return KRConfig::suppressedConfirmIDs().contains(confirmID);
}

void KRAlertController::saveSuppressedAlert(quint64 alertID)
{
    KRConfig::addSuppressedAlertID(alertID);  // kept once, under the settings' write lock
}

void KRAlertController::saveSuppressedConfirm(quint64 confirmID)
{
    KRConfig::addSuppressedConfirmID(confirmID);  // kept once, under the settings' write lock
}

// ----- errors -----

void KRAlertController::errorDoubleStart()
{
    // The refused start shows no window of its own: the alert stays above the running copy's.
    KRAlert alert = buildAlert(text("error_double_start"), QString(), KRAlert::StyleCritical);
    alert.staysOnTop = true;
    // Queued, so this returns first; the application ends after the alert is dismissed.
    showErrorThenTerminate(alert);
}
void KRAlertController::errorRunningCopyQuits()
{
    KRAlert alert = buildAlert(text("error_running_copy_quits"), QString(), KRAlert::StyleCritical);
    alert.staysOnTop = true;
    // Waits until the alert is dismissed and then returns. Unlike errorDoubleStart() it doesn't
    // end the application; that is left to the caller.
    runModal(alert);
}
// Picks a title and an explanation by the kind of fault, logs both and then shows them, waiting
// for the user. The method itself doesn't end the application.
void KRAlertController::errorInstanceLockUnusable(const WNInstanceLockFault& fault)
{
    using Kind = WNInstanceLockFault::Kind;
    QString title;
    QString message;
    switch (fault.kind) {
    case Kind::notALockFile:
        title = text("error_instance_lock_refused");
        message = KRStringWithFormat(text("error_instance_lock_refused_info"), {fault.path});
        break;
    case Kind::anotherUsersLock: {
        // The owner's name is looked up once, for both the title and the message.
        const QString owner = KRUsersFolder::userName(fault.owner);
        title = KRStringWithFormat(text("error_instance_lock_of_another_user"), {owner});
        message = KRStringWithFormat(text("error_instance_lock_of_another_user_info"), {fault.path, owner});
        break;
    }
    case Kind::cannotBeOpened:
        title = text("error_instance_lock_unopenable");
        // The system's error number is turned into readable text.
        message = KRStringWithFormat(text("error_instance_lock_unopenable_info"), {fault.path, qt_error_string(fault.error)});
        break;
    case Kind::noLockFolder:
        title = text("error_instance_lock_no_folder");
        // Shares its explanation with cannotBeOpened, since both give a path and a system error;
        // only the title tells them apart.
        message = KRStringWithFormat(text("error_instance_lock_unopenable_info"), {fault.path, qt_error_string(fault.error)});
        break;
    }
    // Written before the alert, so the reason is on record even while the alert waits. Passing
    // both texts to one arg() call keeps a "%1" or "%2" inside a path from being replaced.
    WNLog::sharedObject().writeLog(QStringLiteral("E:The start ends: %1 %2").arg(title, message));
    KRAlert alert = buildAlert(title, message, KRAlert::StyleCritical);
    alert.staysOnTop = true;
    runModal(alert);
}
void KRAlertController::errorNoPrinterDriver()
{
    // Like the other methods that use errorWithKey(), it ends the application once the alert is
    // dismissed.
    errorWithKey("error_no_printer_driver");
}
void KRAlertController::errorSystemRequirements()
{
    errorWithKey("error_system_requirements");
}
void KRAlertController::errorNoFileAndMemory()
{
    errorWithKey("error_no_file_memory");
}
void KRAlertController::errorNoMemory()
{
    errorWithKey("error_no_memory");
}
void KRAlertController::errorUnsupportedOS()
{
    errorWithKey("error_unsupported_os");
}
void KRAlertController::errorAbnormalDetection()
{
    errorWithKey("error_abnormal_detection");
}

// ----- alerts -----

void KRAlertController::alertInvalidateFile()
{
    // Takes the delayed form, so isAlertSyncShowing() is true from this call until the alert is
    // closed. The methods using alertWithKey() leave that flag alone.
    alertSyncWithKey("alert_invalidate_file");
}
void KRAlertController::alertInvalidateTemplate()
{
    alertWithKey("alert_invalidate_template");
}
void KRAlertController::alertOverLimitImage()
{
    alertWithKey("alert_over_limit_image");
}
void KRAlertController::alertOverLimitStamp()
{
    alertWithKey("alert_over_limit_stamp");
}
void KRAlertController::alertOverLimitText()
{
    alertWithKey("alert_over_limit_text");
}
void KRAlertController::alertOverLimitString()
{
    alertSyncWithKey("alert_over_limit_string");
}
void KRAlertController::alertEditNoMemory()
{
    alertWithKey("alert_edit_no_memory");
}
void KRAlertController::alertNoSelectPrinter()
{
    alertSyncWithKey("alert_no_printer");
}
void KRAlertController::alertSaveFailed()
{
    alertSyncWithKey("alert_save_failed");
}
void KRAlertController::alertImageReadFailed()
{
    alertSyncWithKey("alert_image_read_failed");
}
void KRAlertController::alertChangeResolutioin()
{
    alertSyncWithKey("alert_change_resolution");
}
void KRAlertController::alertNoTemplatePhoto()
{
    alertSyncWithKey("alert_non_template_photo");
}
void KRAlertController::alertOverLimitPhotos()
{
    alertWithKey("alert_over_limit_photos");
}
void KRAlertController::alertOverLimitPhotos(qsizetype limit)
{
    // Same title as the form without a limit, with the number put into the informative text.
    alert(text("alert_over_limit_photos"), KRStringWithFormat(text("alert_over_limit_photos_count"), {QString::number(limit)}));
}
void KRAlertController::alertCannnotBePrinted()
{
    alertSyncWithKey("alert_cannnot_be_printed");
}
void KRAlertController::alertSelectedPrinterChangeFailure()
{
    alertSyncWithKey("alert_selected_printer_change_failure");
}
void KRAlertController::alertReadForbiddenFolder()
{
    alertWithKey("alert_read_forbidden_folder");
}
void KRAlertController::alertFolderNotExist()
{
    alertWithKey("alert_folder_not_exist");
}
void KRAlertController::alertHelpUnreachable()
{
    alertWithKey("alert_help_unreachable");
}
void KRAlertController::alertTemplateCopyError()
{
    alertWithKey("alert_template_copy_error");
}
void KRAlertController::alertTemplateDownloadNetworkDisconnect()
{
    alertWithKey("alert_template_network_disconnect");
}
void KRAlertController::alertIncludeUnsupportFile()
{
    alertWithKey("alert_inculde_unsupport_file");
}
void KRAlertController::alertDropFileNotPrint()
{
    alertWithKey("alert_file_not_print");
}
void KRAlertController::alertSelectedAddresMax()
{
    alertWithKey("alert_selected_address_max");
}
void KRAlertController::alertDropFileNotPrintWithEncryption()
{
    alertWithKey("alert_file_not_print_encryption");
}
void KRAlertController::alertConvertSaveFile()
{
    // Handed to the main thread directly, without asking for the next turn of its loop as
    // alertWithKey() does.
    alertInMainThreadWithKey("alert_convert_savefile");
}
void KRAlertController::alertPostcodeSearchFile()
{
    alertInMainThreadWithKey("alert_postcode_searchfaile");
}
void KRAlertController::alertPaperSourceChangeFailure()
{
    alertInMainThreadWithKey("alert_change_papersource_failure");
}
void KRAlertController::alertOverLimitShape()
{
    alertWithKey("alert_over_limit_shape");
}
void KRAlertController::alertOverLimitDiscPreset()
{
    alertWithKey("alert_over_limit_discpreset");
}
void KRAlertController::alertConvertDiscoraData()
{
    // Informational style: this one tells the user something and reports no failure.
    noticeWithKey("alert_convert_discora_data");
}
void KRAlertController::alertSystemRequirements()
{
    alertWithKey("alert_system_requirements");
}
void KRAlertController::alertSelectedPaperNotSupport()
{
    alertWithKey("alert_selected_paper_not_support");
}

void KRAlertController::alertOverLimitImageFrame()
{
    // The general limit text has a placeholder, filled here with the localised name of the item.
    alert(KRStringWithFormat(text("alert_over_limit"), {text("photo_frame")}), QString());
}

void KRAlertController::alertDuplexPhotoMediaSelected(const QString& mediaName)
{
    // The ID makes this alert one the user can silence; once silenced, the call shows nothing.
    alert(KRStringWithFormat(text("alert_selectedmedia_duplex_photo"), {mediaName}), QString(), kDuplexPhotoMediaAlertID);
}

void KRAlertController::alertWithLocalizationKey(const QString& key)
{
    // Going through the methods keeps each key's own way of showing: "alert_save_failed" gets the
    // delayed form and "alert_over_limit_text" the plain queued one. The cast is needed because
    // alertOverLimitPhotos() is overloaded; it picks the form without a limit.
    static const QHash<QString, void (*)()> operations{
        {"alert_invalidate_file", &KRAlertController::alertInvalidateFile},
        {"alert_invalidate_template", &KRAlertController::alertInvalidateTemplate},
        {"alert_over_limit_image", &KRAlertController::alertOverLimitImage},
        {"alert_over_limit_stamp", &KRAlertController::alertOverLimitStamp},
        {"alert_over_limit_text", &KRAlertController::alertOverLimitText},
        {"alert_over_limit_string", &KRAlertController::alertOverLimitString},
        {"alert_edit_no_memory", &KRAlertController::alertEditNoMemory},
        {"alert_no_printer", &KRAlertController::alertNoSelectPrinter},
        {"alert_save_failed", &KRAlertController::alertSaveFailed},
        {"alert_image_read_failed", &KRAlertController::alertImageReadFailed},
        {"alert_change_resolution", &KRAlertController::alertChangeResolutioin},
        {"alert_non_template_photo", &KRAlertController::alertNoTemplatePhoto},
        {"alert_over_limit_photos", static_cast<void (*)()>(&KRAlertController::alertOverLimitPhotos)},
        {"alert_cannnot_be_printed", &KRAlertController::alertCannnotBePrinted},
        {"alert_selected_printer_change_failure", &KRAlertController::alertSelectedPrinterChangeFailure},
        {"alert_read_forbidden_folder", &KRAlertController::alertReadForbiddenFolder},
        {"alert_template_copy_error", &KRAlertController::alertTemplateCopyError},
        {"alert_template_network_disconnect", &KRAlertController::alertTemplateDownloadNetworkDisconnect},
        {"alert_inculde_unsupport_file", &KRAlertController::alertIncludeUnsupportFile},
        {"alert_file_not_print", &KRAlertController::alertDropFileNotPrint},
        {"alert_selected_address_max", &KRAlertController::alertSelectedAddresMax},
        {"alert_file_not_print_encryption", &KRAlertController::alertDropFileNotPrintWithEncryption},
        {"alert_convert_savefile", &KRAlertController::alertConvertSaveFile},
        {"alert_postcode_searchfaile", &KRAlertController::alertPostcodeSearchFile},
        {"alert_change_papersource_failure", &KRAlertController::alertPaperSourceChangeFailure},
        {"alert_over_limit_shape", &KRAlertController::alertOverLimitShape},
        {"alert_over_limit_discpreset", &KRAlertController::alertOverLimitDiscPreset},
        {"alert_convert_discora_data", &KRAlertController::alertConvertDiscoraData},
        {"alert_system_requirements", &KRAlertController::alertSystemRequirements},
        {"alert_selected_paper_not_support", &KRAlertController::alertSelectedPaperNotSupport},
    };
    // An unlisted key yields a null pointer. It is then logged and its localised text shown as a
    // plain critical alert, so the user still sees a message.
    if (const auto operation = operations.value(key)) {
        operation();
        return;
    }
    WNLog::sharedObject().writeLog(QStringLiteral("W:No alert operation for the key \"%1\"").arg(key));
    alert(KRLocalizedString(key), QString());
}

// ----- confirmations -----

KRConfirmResult KRAlertController::alertTemplateNetworkError()
{
    return firstButtonOrCancel(confirmWithCancel("alert_template_network_error", "retry"), KRConfirmResultRetry);
}

KRConfirmResult KRAlertController::confTemplateRoadError()
{
    return firstButtonOrCancel(confirmWithCancel("alert_template_road_error", "retry"), KRConfirmResultRetry);
}

KRConfirmResult KRAlertController::confOverwriteSave()
{
    return firstButtonOrCancel(confirmWithCancel("conf_overwrite", "overwrite_save"), KRConfirmResultOverwrite);
}

KRConfirmResult KRAlertController::confDeleteItem()
{
    return firstButtonOrCancel(confirmWithCancel("conf_delete_item", "delete"), KRConfirmResultDelete);
}

KRConfirmResult KRAlertController::confDeletePage()
{
    return firstButtonOrCancel(confirmWithCancel("conf_delete_page", "delete"), KRConfirmResultDelete);
}

bool KRAlertController::confDidChangePaperSizeAlert()
{
    // True means the user did not agree: "ok" answers 1000 and gives false, "cancel" answers 1001
    // and gives true.
    return confirmWithCancel("alert_change_edit_papersize", "ok") != kAlertFirstButtonReturn;
}

bool KRAlertController::confDeletaAddress()
{
    // The same sense: false after "delete", true after "cancel".
    return confirmWithCancel("alert_deleate_address", "delete") != kAlertFirstButtonReturn;
}

KRConfirmResult KRAlertController::confEditAppTerminate()
{
    // "cancel" stands in the middle here, so firstButtonOrCancel() doesn't fit: save answers 1000,
    // cancel 1001 and no_save 1002. A change in the order of the keys must be followed in the
    // tests below.
    const int answer = confirmList(text("conf_title_edit_save"), QStringLiteral(""), {"save", "cancel", "no_save"});
    if (answer == kAlertFirstButtonReturn)
        return KRConfirmResultSave;
    if (answer == kAlertFirstButtonReturn + 1)
        return KRConfirmResultCancel;
    return KRConfirmResultDontSave;
}

bool KRAlertController::confReplaceEditedClip()
{
    // Here true means go ahead, the opposite of the methods that compare with "!=".
    return confirmList(text("conf_replace_edited_clip_title"), text("conf_replace_edited_clip_message"), {"replace", "cancel"})
        == kAlertFirstButtonReturn;
}

bool KRAlertController::confAirPrintDiscLabel()
{
    // "ok" is the only button, and pressing it gives false.
    return confirmList(text("conf_airprint_disclabel"), QString(), {"ok"}) != kAlertFirstButtonReturn;
}

KRConfirmResult KRAlertController::confDeleteTemplate()
{
    // confirmList() adds no button of its own, so "cancel" is listed, after the button that goes
    // ahead.
    return firstButtonOrCancel(confirmList(text("conf_delete_template"), QString(), {"delete", "cancel"}),
                               KRConfirmResultDelete);
}

KRConfirmResult KRAlertController::confDeleteProtrudingItem()
{
    return firstButtonOrCancel(confirmList(text("conf_delete_protruding_item"), QString(), {"delete", "cancel"}),
                               KRConfirmResultDelete);
}

bool KRAlertController::confIDCardPrintDensity(const QString& qualityName)
{
    // The title is empty and the question stands in the informative text. Once silenced, conf()
    // answers 1000, so the result is false, as if "ok" had been pressed.
    const int answer = conf(QString(), KRStringWithFormat(text("conf_idcard_quality_selected"), {qualityName}),
                            {text("ok"), text("cancel")}, nullptr, kIDCardPrintDensityConfirmID);
    return answer != kAlertFirstButtonReturn;
}

bool KRAlertController::confPhotoSaveFormatPath()
{
    // Filled first, with the names of two settings, because the finished sentence becomes the last
    // of the message's three lines.
    const QString addition = KRStringWithFormat(
        text("conf_saveformat_addition"), {text("settings_save_format_photoinclude"), text("settings_save_format_photopath")});
    const QString message = KRStringWithFormat(QStringLiteral("%@\n%@\n%@"),
                                               {text("conf_saveformat_photo_path"), text("conf_detail_info"), addition});
    // True after "cancel", false after "ok".
    return confirmList(QString(), message, {"ok", "cancel"}) != kAlertFirstButtonReturn;
}
