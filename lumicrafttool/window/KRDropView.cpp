/*
 * Takes files dragged in from other programs and draws the drop-area picture. Enter, move and drop
 * events all go through takeDrag(), so a drag is judged afresh at each of them, and a job set that
 * starts in mid-drag makes the drop be refused. Only a drop that passes emits didDropedItems.
 */
#include "KRDropView.h"

#include "KRToolPrintManager.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace {

constexpr int kDropAreaSide = 100;
// The picture sits this far above the view's centre.
constexpr int kDropAreaRaise = 20;

}  // namespace

KRDropView::KRDropView(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}

QStringList KRDropView::dragItems(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // Web addresses are skipped, as they have no local path.
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

bool KRDropView::acceptsDrag(const QMimeData* data) const
{
    // Without a printing check only the flag can refuse here.
    if (!mDraggingEnable || (mIsPrinting && mIsPrinting()))
        return false;
    const QStringList paths = dragItems(data);
    const KRToolPrintManager::SortedItems items = KRToolPrintManager::validateItems(paths);
    // A folder is taken too, so that the user is told why it does not print.
    return !items.imageItems.isEmpty() || !items.pdfItems.isEmpty()
        || std::any_of(paths.cbegin(), paths.cend(), [](const QString& path) { return QFileInfo(path).isDir(); });
}

bool KRDropView::takeDrag(QDropEvent* event) const
{
    if (!acceptsDrag(event->mimeData())) {
        event->ignore();
        return false;
    }
    // Forced to copy, so that a source offering a move does not remove its files after the drop.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

void KRDropView::dragEnterEvent(QDragEnterEvent* event)
{
    takeDrag(event);
}

void KRDropView::dragMoveEvent(QDragMoveEvent* event)
{
    takeDrag(event);
}

void KRDropView::dropEvent(QDropEvent* event)
{
    if (takeDrag(event))
        emit didDropedItems(dragItems(event->mimeData()));
}

void KRDropView::paintEvent(QPaintEvent*)
{
    const QIcon picture(QStringLiteral(":/tool/images/icon_drop_area.svg"));
    if (picture.isNull())
        return;
    QPainter painter(this);
    // In a view 316 wide and 200 high the corner is at x = (316 - 100) / 2 = 108 and y = (200 -
    // 100) / 2 - 20 = 30.
    const QRect area((width() - kDropAreaSide) / 2, (height() - kDropAreaSide) / 2 - kDropAreaRaise, kDropAreaSide,
                     kDropAreaSide);
    picture.paint(&painter, area);
}
