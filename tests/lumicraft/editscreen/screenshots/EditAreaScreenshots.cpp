// Writes pictures of the edit area for people to look at, drawn offscreen:
//   "<folder>/editarea.png": the canvas's view tree rendered through viewkit: a page at preview
//     scale 0.5 with the 10 mm grid, a turned star selected with its knobs, a text, a rubber band
//     being dragged and a circle being drawn;
//   "<folder>/editarea-widget.png": the whole edit area with its rulers and the card switch, in
//     card duplex mode with the front's information bar open.

#include "KRAddNewObjectView.h"
#include "KRConfig.h"
#include "KREditAreaViewController.h"
#include "KREditDataManager.h"
#include "KREditInfo.h"
#include "KREditMode.h"
#include "KREditSessionObjectContext.h"
#include "KRObjectOperation.h"
#include "KROverEditAreaView.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoManager.h"
#include "KRPrinterServicesStandIn.h"
#include "KRProjectInfo.h"
#include "KRSettings.h"
#include "KRShapeObject.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTextObject.h"
#include "TestUserFolders.h"
#include "ViewEvent.h"
#include "ViewHostWidget.h"
#include "ViewRenderer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>

namespace {

// A design of one 100 × 70.6 mm layout (1417 × 1000 print units).
constexpr QSizeF kPaper(1417, 1000);
constexpr double kPreviewScale = 0.5;

std::shared_ptr<KRTemplateInfo> design()
{
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setSize(kPaper);
    layout->setPaperSizeId(QStringLiteral("A6"));
    auto info = std::make_shared<KRTemplateInfo>();
    info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
    info->setEditedPaperSize(layout->clone());
    return info;
}

ViewEvent mouse(ViewEvent::Type type, const QPointF& location)
{
    ViewEvent event;
    event.type = type;
    event.locationInWindow = location;
    event.clickCount = 1;
    event.button = Qt::LeftButton;
    event.buttons = type == ViewEvent::Type::MouseUp ? Qt::NoButton : Qt::LeftButton;
    return event;
}

void setCardDuplexMode()
{
    auto project = std::make_shared<KRProjectInfo>();
    project->setEditInfo(KREditInfo::initWithDictionary(QJsonObject{{"cardEditInfo", QJsonObject{{"editMode", "TwoSide"}}}}));
    KREditDataManager::sharedManager().setProjectInfo(project);
    KREditDataManager::sharedManager().setEditMode(KREditMode::idCard);
}

}  // namespace

int main(int argc, char** argv)
{
    TestUserFolders folders;
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    auto printer = std::make_shared<KRPrinterServicesStandIn>();
    printer->paperGeometry.applicationPaperRect = KRPaperEdges{0, 0, kPaper.width(), kPaper.height()};
    printer->paperGeometry.applicationPageRect = printer->paperGeometry.applicationPaperRect;
    printer->paperGeometry.drawImagePaperRect = printer->paperGeometry.applicationPaperRect;
    KRPrinterServices::install(printer);
    KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
    KRPhotoListServices::install(std::make_shared<KRPhotoManager>());
    KRObjectOperation::installServices();
    auto settings = KRConfig::settings();
    settings->setGridLineWidth(10);
    settings->setIsShowRuler(true);
    KRConfig::setSettings(settings);
    KREditDataManager::sharedManager().setIsShowGridLine(true);
    setCardDuplexMode();

    auto canvas = std::make_unique<KREditAreaViewController>();
    canvas->resize(900, 680);
    canvas->show();
    auto entry = KRPageData::initWithTemplateInfo(design());
    KRPageDataManager::sharedManager().setPageDataList({entry});
    KRPageDataManager::sharedManager().selectTopPage();
    canvas->replacePageWith(entry);
    canvas->updateInformationLabel(1);
    canvas->updatePageStatusWithPaegCount(2, 1);
    // The information bar opens in an animation.
    QElapsedTimer opening;
    opening.start();
    while (opening.elapsed() < KREditAreaViewController::kInformationAnimationMilliseconds * 2)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The page fitted, then brought to the preview scale of the picture.
    canvas->setDisplayScale(1.0);
    canvas->setDisplayScale(kPreviewScale / canvas->pagePreviewScale());
    const std::shared_ptr<KRPage> page = canvas->currentPage();
    canvas->updateRulerAndGridWithPageFrame(page->frame(), page->previewScale());

    auto text = KRTextObject::initWithPrintingFrame(QRectF(120, 90, 700, 160), page->previewScale());
    text->setTextValue(QStringLiteral("Summer 2026"));
    canvas->addObjectToPage(text, false, false);
    auto star = KRShapeObject::initWithPrintingFrame(QRectF(820, 420, 360, 340), KRShapeType::star, page->previewScale());
    star->setFrameRotation(30);
    star->updateViewFrame();
    canvas->addObjectToPage(star, false, true);

    // A rubber band from the lower left, and a circle being drawn at the top right, both mid-drag.
    KROverEditAreaView& overlay = *canvas->overEditView();
    const QPointF bandStart = page->convertPointToView(QPointF(40, 300), nullptr);
    overlay.mouseDown(mouse(ViewEvent::Type::MouseDown, bandStart));
    overlay.mouseDragged(mouse(ViewEvent::Type::MouseDragged, bandStart + QPointF(260, 150)));
    canvas->addNewShapeWithType(KRShapeType::circle);
    KRAddNewObjectView& drawing = *canvas->addNewObjectView();
    const QPointF circleStart = page->convertPointToView(QPointF(460, 40), nullptr);
    drawing.mouseDown(mouse(ViewEvent::Type::MouseDown, circleStart));
    drawing.mouseDragged(mouse(ViewEvent::Type::MouseDragged, circleStart + QPointF(140, 90)));
    QApplication::processEvents();

    bool written = ViewRenderer::renderImage(*canvas->editPageView(), PaintContext(PaintContext::Target::Screen), Qt::white)
                       .save(out.filePath(QStringLiteral("editarea.png")));
    written = canvas->grab().save(out.filePath(QStringLiteral("editarea-widget.png"))) && written;

    canvas.reset();
    KRObjectOperation::sharedOperation().reset();
    KRPageDataManager::sharedManager().reset();
    KRObjectServices::install(nullptr);
    KRObjectEditServices::install(nullptr);
    KRPhotoListServices::install(nullptr);
    KRObjectContext::install(nullptr);
    KRPrinterServices::install(nullptr);
    return written ? 0 : 1;
}
