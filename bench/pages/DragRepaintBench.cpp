// One selected photo dragged 100 steps through the object operations' drag on a page of 30
// objects (photos, texts, stamps and shapes over a tiled pattern background) shown in an offscreen
// host widget: the nodes drawn and the time per step when only the marked rectangles are
// repainted (from a picture of what stands still, as the edit page's canvas does), beside a full
// repaint of the page after each step.

#include "BenchTiming.h"
#include "KRAdditionalImageObject.h"
#include "KRBackgroundPatternView.h"
#include "KRObjectOperation.h"
#include "KRShapeObject.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"
#include "ViewEvent.h"
#include "ViewHostWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kSteps = 100;
constexpr double kScale = 0.3;
const QSizeF kPaper(2098, 2976);  // print units

// Insets the ellipse by a fifth on every side, so a 1600 x 1200 picture gets one of 960 x 720. The
// file format follows from the suffix of name, and the file lasts only as long as folder does.
QString writeImage(const QTemporaryDir& folder, const QString& name, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setBrush(color.darker(150));
    painter.drawEllipse(image.rect().adjusted(size.width() / 5, size.height() / 5, -size.width() / 5, -size.height() / 5));
    painter.end();
    const QString path = folder.filePath(name);
    image.save(path);
    return path;
}

// The delta is the movement since the previous event, so the press and the release pass an empty
// one.
ViewEvent mouseEvent(ViewEvent::Type type, const QPointF& location, const QPointF& delta)
{
    ViewEvent event;
    event.type = type;
    event.locationInWindow = location;
    event.delta = delta;
    event.clickCount = 1;
    event.button = Qt::LeftButton;
    return event;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir work;
    qputenv("XDG_RUNTIME_DIR", work.path().toUtf8());

    // The view is in scaled units: 2098 x 2976 print units at 0.3 give 629.4 x 892.8. The objects
    // below are placed in print units instead.
    auto page = std::make_shared<KREditView>(QRectF(QPointF(0, 0), kPaper * kScale));
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(KRBackgroundType::patternFile);
    pattern->setSize(KRPatternSize::small);
    pattern->setFilePath(writeImage(work, "tile.png", {64, 64}, QColor(250, 230, 200)));
    page->addSubview(KRBackgroundPatternView::initWithPrintingFrame(QRectF(QPointF(0, 0), kPaper), pattern, kScale));

    // Keeps the order of placing, so the first entry is the photo made for i = 0, the one dragged
    // later.
    QList<std::shared_ptr<KRObject>> objects;
    const auto place = [&](const std::shared_ptr<KRObject>& object) {
        page->addSubview(object);
        objects << object;
    };
    for (int i = 0; i < 30; ++i) {
        // Five columns and six rows: i = 7 falls in column 2, row 1, at (880, 560). The pitch of
        // 390 x 460 exceeds the 320 x 240 frames, so they start out without overlapping, and the
        // last one ends at (1980, 2640), inside the paper.
        const QRectF frame(100 + (i % 5) * 390, 100 + (i / 5) * 460, 320, 240);
        // Thirty objects over four kinds give eight photos, eight texts, seven stamps and seven
        // shapes.
        switch (i % 4) {
        case 0: {
            auto photo = std::make_shared<KRAdditionalImageObject>(QRectF(0, 0, 320, 240), std::nullopt, kScale);
            photo->setImageWithPath(
                writeImage(work, QStringLiteral("photo%1.jpg").arg(i), {1600, 1200}, QColor::fromHsv(i * 12, 120, 220)), false);
            // The constructor's frame sits at the origin; the place in the grid is given only
            // here.
            photo->setPrintingFrame(frame);
            photo->resizeWithPreviewScale(kScale);
            place(photo);
            break;
        }
        case 1: {
            auto text = KRTextObject::initWithPrintingFrame(frame, kScale);
            text->setTextValue(QStringLiteral("Text %1").arg(i));
            place(text);
            break;
        }
        case 2: {
            auto stamp = std::make_shared<KRAdditionalImageObject>(QRectF(0, 0, 320, 240), std::nullopt, kScale);
            stamp->setImageWithPath(writeImage(work, QStringLiteral("stamp%1.png").arg(i), {200, 200}, Qt::magenta), false);
            stamp->setPrintingFrame(frame);
            stamp->resizeWithPreviewScale(kScale);
            place(stamp);
            break;
        }
        default: {
            auto shape = KRShapeObject::initWithPrintingFrame(frame, KRShapeType::roundSquare, kScale);
            shape->resizeWithPreviewScale(kScale);
            place(shape);
            break;
        }
        }
    }

    ViewHostWidget host;
    // As the edit page's canvas: the tree fills what it repaints.
    host.setAttribute(Qt::WA_OpaquePaintEvent);
    host.resize(page->frameSize().toSize());
    host.setRootView(page);
    // The host counts through a pointer to this variable, so each drag run can set it back to
    // zero.
    qint64 drawn = 0;
    host.setDrawnNodeCounter(&drawn);
    host.show();
    // Lets the first paint of the whole page happen before anything is measured.
    QApplication::processEvents();

    KRObjectOperation& operation = KRObjectOperation::sharedOperation();
    const std::shared_ptr<KRObject> photo = objects.first();
    operation.select(photo, false);

    // Does one whole drag and returns its averages through the two references. The start is read
    // from the photo's present position, so the second run begins wherever the first left it.
    const auto dragSteps = [&](bool fullRepaint, double& millisecondsPerStep, double& nodesPerStep) {
        const QPointF start = photo->convertPointToView(photo->bounds().center(), nullptr);
        operation.mouseDraggedEdit(mouseEvent(ViewEvent::Type::MouseDown, start, {}), KRObjectOperation::editKindMove,
                                   photo.get());
        // The canvas keeps a picture of what stands still while the photo moves, unless the whole
        // page is repainted on every step.
        if (!fullRepaint)
            host.setMovingNodes({photo});
        // Paints whatever the start of the drag has marked, so that this work is neither timed nor
        // counted. The counter and the timer must therefore start after it.
        QApplication::processEvents();
        drawn = 0;
        QElapsedTimer timer;
        timer.start();
        QPointF last = start;
        for (int step = 1; step <= kSteps; ++step) {
            // Each step goes 2 to the right and 1 down from the one before, so step 100 lies (200,
            // 100) from the start.
            const QPointF point = start + QPointF(step * 2.0, step * 1.0);
            // The delta is taken against last, which must be updated only afterwards; otherwise
            // every delta would be zero.
            operation.continueMouseDraggedEdit(mouseEvent(ViewEvent::Type::MouseDragged, point, point - last));
            last = point;
            // Each step must be painted before the next, since Qt merges pending updates into a
            // single paint. A direct repaint covers the whole widget at once, while processing
            // events paints just the areas marked so far.
            if (fullRepaint)
                host.repaint();
            else
                QApplication::processEvents();
        }
        // Read before the drag ends, so the release and the clean-up stay out of the figures. A
        // total of 250,000,000 ns over 100 steps gives 2.5 ms per step.
        millisecondsPerStep = double(timer.nsecsElapsed()) / 1e6 / kSteps;
        nodesPerStep = double(drawn) / kSteps;
        operation.endMouseDraggedEdit(mouseEvent(ViewEvent::Type::MouseUp, last, {}));
        // The full repaint run must not inherit the moving photo from the run before it.
        host.setMovingNodes({});
        // Drops the undo records, so the next run does not start with this drag's history.
        KRUndoRedoManager::sharedManager().clearRecords();
    };

    double markedTime = 0, markedNodes = 0, fullTime = 0, fullNodes = 0;
    dragSteps(false, markedTime, markedNodes);
    dragSteps(true, fullTime, fullNodes);
    std::printf("drag step, %d objects: nodes drawn %.1f (full repaint %.1f)\n", int(objects.size()), markedNodes, fullNodes);
    // The full repaint takes the place of the bare side in the printed line, so a ratio below 1
    // means that repainting only the marked areas is quicker.
    printComparison("drag step repaint", markedTime, fullTime);
    return 0;
}
