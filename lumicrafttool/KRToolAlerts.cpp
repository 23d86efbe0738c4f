#include "KRToolAlerts.h"

#include "KRAlertController.h"
#include "KRAlertPresenter.h"
#include "KRLocalization.h"
#include "KRNoPrinterCause.h"
#include "KRUtil.h"

#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Lines the file box shows at a time; it scrolls for the others.
constexpr int kFileListVisibleLines = 12;
constexpr int kFileListWidth = 360;

// The height at which the box shows its visible lines whole and nothing of the next: its document's
// own line height (whole pixels, often more than the font's line spacing), the document's margin
// above the first line, and the frame. Scrolled to its end, the box shows a line less, whole, since
// the edit keeps a pixel free under the last line. Lines wrap at the box's width, so that each
// reads whole and no scroll bar runs sideways.
int fileListHeight(const QPlainTextEdit& list)
{
    const QTextDocument& document = *list.document();
    const QTextBlock first = document.firstBlock();
    const double lineHeight
        = document.documentLayout()->blockBoundingRect(first).height() / std::max(1, first.layout()->lineCount());
    const int margin = int(document.documentMargin());
    return int(std::ceil(lineHeight * kFileListVisibleLines)) + margin + 2 * list.frameWidth();
}

// Escape answers the alert as its only button does, wherever the focus is: the shared alert takes
// Escape for a Cancel button, which this one has not, and the file box lets it pass unanswered.
class EscapeAnswers : public QObject
{
public:
    explicit EscapeAnswers(QWidget& list)
        : mList(list)
    {
        mList.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The box is in the alert's window once it shows; key presses the box leaves reach it.
        if (watched == &mList && event->type() == QEvent::Show && mList.window() != &mList)
            mList.window()->installEventFilter(this);
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            dialog->done(kAlertFirstButtonReturn);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& mList;
};

}  // namespace

void KRToolAlerts::noPrinter(const KRPrinterManager& printers)
{
    KRAlertController::alert(KRNoPrinterCause::text(printers), QString());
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
        list.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setPlainText(fileLines.join(QLatin1Char('\n')));
        list.setFixedSize(kFileListWidth, fileListHeight(list));
        EscapeAnswers escape(list);
        KRAlert alert = KRAlertController::createAlert(title, message);
        alert.style = KRAlert::StyleCritical;
        alert.accessoryView = &list;
        KRAlertPresenter::shared().runModal(alert);
    });
}
