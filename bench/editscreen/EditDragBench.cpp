// A text dragged by the mouse across the edit page of the main window, a 24-page project open:
// per move, the widget paints, the share of the canvas repainted, the view nodes drawn and the time,
// beside the same drag with the whole canvas tree marked for repainting on every move (every node
// drawn, as a repaint without culling or kept pictures would). The two drags alternate in rounds
// (A B, B A, ...). Run offscreen by scripts/bench.

#include "BenchTiming.h"
#include "CanvasPaintLog.h"
#include "EditPageHost.h"

#include "KREditAreaViewController.h"
#include "KRPage.h"
#include "KRTextObject.h"
#include "ViewHostWidget.h"
#include "ViewNode.h"

#include <QApplication>
#include <QMap>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
constexpr int kPages = 24;
constexpr int kMoves = 60;
constexpr int kRounds = 6;

struct DragFigures
{
    double millisecondsPerMove = 0;
    double paintsPerMove = 0;
    double canvasSharePerMove = 0;
    double nodesPerMove = 0;
    QMap<QString, int> paintsByClass;
};

void send(QWidget* canvas, QEvent::Type type, const QPointF& at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

// One drag of kMoves moves there and back, each move painted before the next, as a user sees it.
DragFigures drag(ViewHostWidget* canvas, const QPointF& start, CanvasPaintLog& counter, qint64& nodesDrawn, bool wholeCanvas,
                 int direction)
{
    send(canvas, QEvent::MouseButtonPress, start);
    EditPageHost::runMainQueue();
    counter.clear();
    nodesDrawn = 0;
    QElapsedTimer timer;
    timer.start();
    for (int move = 1; move <= kMoves; ++move) {
        send(canvas, QEvent::MouseMove, start + QPointF(direction * move * 1.0, move * 0.5));
        if (wholeCanvas)
            canvas->rootView()->setNeedsDisplay();
        QCoreApplication::processEvents();
    }
    DragFigures figures;
    figures.millisecondsPerMove = double(timer.nsecsElapsed()) / 1e6 / kMoves;
    figures.paintsPerMove = double(counter.painted.size()) / kMoves;
    figures.canvasSharePerMove = counter.canvasArea / (double(canvas->width()) * canvas->height()) / kMoves;
    figures.nodesPerMove = double(nodesDrawn) / kMoves;
    for (const QString& name : counter.paintedClasses)
        ++figures.paintsByClass[name];
    send(canvas, QEvent::MouseButtonRelease, start + QPointF(direction * kMoves * 1.0, kMoves * 0.5));
    EditPageHost::runMainQueue();
    return figures;
}

// The nodes a repaint of the whole tree draws: those shown.
int shownNodes(const ViewNode& node)
{
    if (node.isHidden())
        return 0;
    int count = 1;
    for (const auto& child : node.subviews())
        count += shownNodes(*child);
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    qputenv("XDG_RUNTIME_DIR", work.path().toUtf8());
    EditPageHost host;
    if (!EditPageDesigns::loadDesign(EditPageDesigns::writeDesign(work.path(), QStringLiteral("Bench"), QStringLiteral("LA"), 2),
                                     kPages)) {
        std::fprintf(stderr, "the design could not be written\n");
        return 1;
    }
    KREditPageViewController* page = host.showEditPage();
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    if (!page || !pageView || pageView->textObjects().isEmpty()) {
        std::fprintf(stderr, "the edit page did not open with the design's text\n");
        return 1;
    }
    ViewHostWidget* canvas = page->editAreaViewController()->canvasHost();
    const auto text = pageView->textObjects().first();
    CanvasPaintLog counter(canvas);
    app.installEventFilter(&counter);
    qint64 nodesDrawn = 0;
    canvas->setDrawnNodeCounter(&nodesDrawn);

    // A first drag there and back, untimed: the first press selects the text.
    for (const int direction : {1, -1})
        drag(canvas, text->convertPointToView(text->bounds().center(), nullptr), counter, nodesDrawn, false, direction);
    std::vector<double> marked, whole, ratios;
    DragFigures lastMarked, lastWhole;
    for (int round = 0; round < kRounds; ++round) {
        // Alternate which drag goes first; every second drag goes back to where the text was.
        for (int turn = 0; turn < 2; ++turn) {
            const bool wholeCanvas = (round % 2 == 0) == (turn == 1);
            const int direction = turn == 0 ? 1 : -1;
            const QPointF start = text->convertPointToView(text->bounds().center(), nullptr);
            const DragFigures figures = drag(canvas, start, counter, nodesDrawn, wholeCanvas, direction);
            (wholeCanvas ? whole : marked).push_back(figures.millisecondsPerMove);
            (wholeCanvas ? lastWhole : lastMarked) = figures;
        }
        ratios.push_back(marked.back() / whole.back());
    }
    std::printf("text drag, %d moves on a %d-page project: widget paints a move %.2f (whole canvas %.2f), "
                "canvas share repainted a move %.3f (whole canvas %.3f)\n",
                kMoves, kPages, lastMarked.paintsPerMove, lastWhole.paintsPerMove, lastMarked.canvasSharePerMove,
                lastWhole.canvasSharePerMove);
    std::printf("text drag, view nodes drawn a move: %.2f, whole canvas %.1f (%d nodes shown in the canvas tree), share %.3f\n",
                lastMarked.nodesPerMove, lastWhole.nodesPerMove, shownNodes(*canvas->rootView()),
                lastMarked.nodesPerMove / lastWhole.nodesPerMove);
    for (auto it = lastMarked.paintsByClass.cbegin(); it != lastMarked.paintsByClass.cend(); ++it)
        std::printf("  paints in one drag: %s %d\n", qPrintable(it.key()), it.value());
    std::printf("text drag move: project %.2f ms, whole canvas %.2f ms, ratio median %.2f (min %.2f, max %.2f) over %d rounds\n",
                medianOf(marked), medianOf(whole), medianOf(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), kRounds);
    return 0;
}
