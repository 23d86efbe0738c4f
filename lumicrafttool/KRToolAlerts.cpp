#include "KRToolAlerts.h"

#include "KRAlertController.h"
#include "KRAlertPresenter.h"
#include "KRLocalization.h"
#include "KRUtil.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>

namespace {

// Lines the file box shows at a time; it scrolls for the others.
constexpr int kFileListVisibleLines = 12;
constexpr int kFileListWidth = 360;

}  // namespace

void KRToolAlerts::noPrinterDriver()
{
    KRAlertController::alert(KRLocalizedString(QStringLiteral("error_no_printer_driver")), QString());
}

void KRToolAlerts::droppedFolders(const QStringList& folders)
{
    QStringList names;
    for (const QString& folder : folders)
        names << QFileInfo(folder).fileName();
    KRAlertController::alert(KRLocalizedString(QStringLiteral("tool_drop_folder_title")),
                             KRLocalizedString(QStringLiteral("tool_drop_folder_message"))
                                 .replace(QStringLiteral("%@"), names.join(QLatin1Char('\n'))));
}

void KRToolAlerts::filesNotPrinted(const QString& title, const QString& message, const QStringList& fileLines)
{
    KRUtil::executeOnNextMainTurn(nullptr, [title, message, fileLines] {
        // Read-only, so the names can still be selected and copied.
        QPlainTextEdit list;
        list.setObjectName(QLatin1String(kFileListName));
        list.setReadOnly(true);
        list.setLineWrapMode(QPlainTextEdit::NoWrap);
        list.setPlainText(fileLines.join(QLatin1Char('\n')));
        const QFontMetrics metrics(list.font());
        const int margins = int(list.document()->documentMargin()) * 2 + list.frameWidth() * 2;
        list.setFixedSize(kFileListWidth, metrics.lineSpacing() * kFileListVisibleLines + margins);
        KRAlert alert = KRAlertController::createAlert(title, message);
        alert.style = KRAlert::StyleCritical;
        alert.accessoryView = &list;
        KRAlertPresenter::shared().runModal(alert);
    });
}
