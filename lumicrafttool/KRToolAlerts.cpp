#include "KRToolAlerts.h"

#include "KRAlertController.h"
#include "KRAlertPresenter.h"
#include "KRLocalization.h"
#include "KRUtil.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Lines the file box shows at a time; it scrolls for the others.
constexpr int kFileListVisibleLines = 12;
constexpr int kFileListWidth = 360;

// The height at which the box shows its visible lines whole: its document's own line height (whole
// pixels, often more than the font's line spacing), the document's margins and the frame, the pixel
// the box keeps under a last line it shows whole, and the horizontal scroll bar when a line is
// wider than the box.
int fileListHeight(const QPlainTextEdit& list, const QStringList& lines)
{
    const QTextDocument& document = *list.document();
    const double lineHeight = document.documentLayout()->blockBoundingRect(document.firstBlock()).height();
    const int margin = int(document.documentMargin());
    const int frame = list.frameWidth();
    int height = int(std::ceil(lineHeight * kFileListVisibleLines)) + 2 * margin + 2 * frame + 1;
    int room = kFileListWidth - 2 * margin - 2 * frame;
    if (lines.size() > kFileListVisibleLines)
        room -= list.verticalScrollBar()->sizeHint().width();
    const QFontMetrics metrics(list.font());
    const bool wider = std::ranges::any_of(lines, [&](const QString& line) { return metrics.horizontalAdvance(line) > room; });
    if (wider)
        height += list.horizontalScrollBar()->sizeHint().height();
    return height;
}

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
        list.setFixedSize(kFileListWidth, fileListHeight(list, fileLines));
        KRAlert alert = KRAlertController::createAlert(title, message);
        alert.style = KRAlert::StyleCritical;
        alert.accessoryView = &list;
        KRAlertPresenter::shared().runModal(alert);
    });
}
