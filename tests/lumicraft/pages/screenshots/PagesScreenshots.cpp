// Writes pictures of the ID-card tray and disc-label pages for people to look at, into the folder
// given: "idcard-tray-portrait.png" and "idcard-tray-landscape.png" (the tray on screen, card 1
// disabled), "disc-label.png" (the disc page on screen), and the 360 dpi print documents
// "idcard-tray-print-landscape.pdf", "disc-label-print.pdf" and "jacket-print-cutline.pdf"; and
// "page-odd-a4-landscape.png", an A4 landscape page on a printer whose margins differ per side
// (3, 11, 8 and 5 mm on the left, top, right and bottom of the upright sheet), its white band
// as wide as the margin of each side of the page as it lies on the sheet.
#include "../../objects/TestObject.h"

#include "KRConfig.h"
#include "KRDiskPage.h"
#include "KREditSessionObjectContext.h"
#include "KRIDCardPage.h"
#include "KRJacketPage.h"
#include "KRPrinterServicesStandIn.h"
#include "KRSettings.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateWorkData.h"
#include "KRWorkView.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPalette>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A coloured block that prints as itself.
class Block : public TestObject
{
public:
    Block(const QRectF& printingFrame, const KRColor& colour)
    {
        minimumPrintSize = QSizeF(1, 1);
        maximumPrintSize = QSizeF(100000, 100000);
        minimumSize = QSizeF(0.1, 0.1);
        maximumSize = QSizeF(100000, 100000);
        setPrintingFrame(printingFrame);
        setBackgroundColor(colour);
        resizeWithPreviewScale(1.0);
    }
    Block() = default;

    std::shared_ptr<KREditView> printingView() override
    {
        auto copy = std::make_shared<KREditView>(printingFrame());
        copy->setPrintingFrame(printingFrame());
        copy->setPreviewScale(1.0);
        copy->setBackgroundColor(backgroundColor());
        copy->setFrameRotation(frameRotation());
        return copy;
    }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<Block>(); }
};

std::shared_ptr<KRTemplateInfo> design(KRTemplateFunction function, const QSizeF& size, qint64 orientation,
                                       const KRColor& background)
{
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setSize(size);
    layout->setOrientation(KROrientation(orientation));
    layout->setPaperSizeId(QStringLiteral("A4"));
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(KRBackgroundType::color);
    pattern->setPatternColor(background);
    auto data = std::make_shared<KRTemplateBackgroundData>();
    data->setBackgroundPattern(pattern);
    layout->setBackgroundData(data);
    auto record = std::make_shared<KRTemplateInfo>();
    record->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
    record->setEditedPaperSize(layout->clone());
    record->setFunction(function);
    return record;
}

std::shared_ptr<KRTemplateInfo> cardDesign(qint64 orientation)
{
    auto record = design(KRTemplateFunction::idCard, orientation == 0 ? QSizeF(765, 1219) : QSizeF(1219, 765), orientation,
                         KRColor{0.85, 0.92, 1.0, 1.0});
    auto workData = std::make_shared<KRTemplateWorkData>();
    workData->setMaxWorkSpaceCount(2);
    workData->setEnableWorkSpaces(QJsonArray{2});
    record->editedPaperSize()->setWorkData(workData);
    return record;
}

bool writePng(const QImage& image, const QString& path)
{
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writePdf(const std::shared_ptr<KREditView>& sheet, const QString& path)
{
    QString error;
    if (!ViewRenderer::writePdf({sheet.get()}, path, PaintContext(PaintContext::Target::Print), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

QImage onScreen(KRPage& page)
{
    return ViewRenderer::renderImage(page, PaintContext(), QGuiApplication::palette().color(QPalette::Window));
}

// The tray page with card 1 disabled; card 2 holds two blocks. Landscape cards are placed across.
std::shared_ptr<KRIDCardPage> trayPage(qint64 orientation, double displayScale)
{
    auto page = KRPage::create<KRIDCardPage>(QRectF());
    page->makeWithTemplate(cardDesign(orientation));
    const auto& card = page->workSpaces().first();
    const bool portrait = orientation == 0;
    card->addObject(
        std::make_shared<Block>(portrait ? QRectF(80, 100, 600, 300) : QRectF(100, 80, 600, 300), KRColor{0.9, 0.3, 0.2, 1.0}));
    card->addObject(std::make_shared<Block>(portrait ? QRectF(120, 600, 300, 450) : QRectF(780, 300, 300, 350),
                                            KRColor{0.2, 0.6, 0.3, 1.0}));
    page->setDisplayScale(displayScale);
    return page;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    // The cut-line setting is written to a settings suite of this run only.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());  // as the programs do
    auto printer = std::make_shared<KRPrinterServicesStandIn>();
    printer->paperGeometry.applicationPaperRect = KRPaperEdges{0, 0, 2976, 4209};
    printer->paperGeometry.applicationPageRect = KRPaperEdges{40, 40, 2936, 4169};
    printer->paperGeometry.drawImagePaperRect = KRPaperEdges{-40, -40, 3016, 4249};
    printer->paperGeometry.pageMarginRect = KRPaperEdges{40, 40, -40, -40};
    printer->paperGeometry.isMarginExists = true;
    KRPrinterServices::install(printer);

    bool written = writePng(onScreen(*trayPage(0, 0.3)), folder + "/idcard-tray-portrait.png")
        && writePng(onScreen(*trayPage(1, 0.3)), folder + "/idcard-tray-landscape.png")
        && writePdf(trayPage(1, 1.0)->printView(), folder + "/idcard-tray-print-landscape.pdf");

    auto disc = KRPage::create<KRDiskPage>(QRectF());
    disc->makeWithTemplate(design(KRTemplateFunction::discLabel, QSizeF(1701, 1701), 0, KRColor{1.0, 0.85, 0.4, 1.0}));
    disc->addObjectToCenter(std::make_shared<Block>(QRectF(0, 0, 900, 250), KRColor{0.2, 0.3, 0.8, 1.0}));
    disc->setDisplayScale(0.4);
    written = written && writePng(onScreen(*disc), folder + "/disc-label.png");
    disc->setDisplayScale(1.0);
    written = written && writePdf(disc->printView(), folder + "/disc-label-print.pdf");

    auto settings = KRConfig::settings();
    settings->setIsCutOffLineForJacket(true);
    KRConfig::setSettings(settings);
    auto jacket = KRPage::create<KRJacketPage>(QRectF());
    jacket->makeWithTemplate(design(KRTemplateFunction::discCase, QSizeF(1700, 1700), 0, KRColor{0.6, 0.8, 0.6, 1.0}));
    jacket->addObjectToCenter(std::make_shared<Block>(QRectF(0, 0, 1000, 400), KRColor{0.5, 0.2, 0.6, 1.0}));
    written = written && writePdf(jacket->printView(), folder + "/jacket-print-cutline.pdf");

    // The landscape page lies on the sheet turned clockwise: its left side on the sheet's top (11 mm),
    // its top on the sheet's right (8 mm), its right on the sheet's bottom (5 mm), its bottom on
    // the sheet's left (3 mm).
    const auto mm = [](double millimetres) { return millimetres * 360.0 / 25.4; };
    const KRPaperEdges margins{mm(11), mm(8), -mm(5), -mm(3)};
    KRPrinterPaperGeometry& odd = printer->paperGeometry;
    odd.applicationPaperRect = KRPaperEdges{0, 0, 4209, 2976};
    odd.applicationPageRect = KRPaperEdges{0, 0, 4209 - margins.left + margins.right, 2976 - margins.top + margins.bottom};
    odd.drawImagePaperRect = KRPaperEdges{};
    odd.pageMarginRect = margins;
    odd.selectedOrientaion = KROrientation::landscape;
    auto oddPage = KRPage::create(QRectF());
    auto host = std::make_shared<ViewNode>(QRectF(0, 0, 900, 660));
    host->addSubview(oddPage);
    oddPage->makeWithTemplate(design(KRTemplateFunction::layout, QSizeF(4209, 2976), 1, KRColor{0.55, 0.75, 0.95, 1.0}));
    oddPage->setDisplayScale(1.0);
    // A block reaching into the right and bottom margins: the band covers what the printer leaves
    // white.
    auto reaching = std::make_shared<Block>(QRectF(3000, 2200, 1200, 770), KRColor{0.9, 0.5, 0.2, 1.0});
    reaching->resizeWithPreviewScale(oddPage->previewScale());
    oddPage->addObject(reaching);
    written = written
        && writePng(ViewRenderer::renderImage(*host, PaintContext(), QGuiApplication::palette().color(QPalette::Window)),
                    folder + "/page-odd-a4-landscape.png");

    KRPrinterServices::install(nullptr);
    KRObjectContext::install(nullptr);
    return written ? 0 : 1;
}
