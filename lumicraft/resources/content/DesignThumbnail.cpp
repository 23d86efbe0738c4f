#include "DesignThumbnail.h"

#include "KRCustom.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPrinterPaperQuery.h"
#include "KRPrinterServices.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplatePhoto.h"
#include "ViewRenderer.h"

#include <QPainter>
#include <QSet>

#include <cmath>

namespace {

// The page is drawn at twice the picture's size and then scaled down, so thin lines and small
// letters come out smooth.
constexpr double drawnOversize = 2.0;
constexpr int shadowOffset = 4;
const QColor shadowColour(0, 0, 0, 60);

// The printer a design picture is drawn for: borderless paper the size of the edited layout's
// sheet, in its orientation; driverless, so the photos are drawn as they are, without correction;
// A5 with the usual margins.
class SheetPrinter : public KRPrinterServices, public KRPrinterPaperQuery
{
public:
    void setSheet(const KRTemplatePaperSizeObject& layout)
    {
        const KRPaperEdges sheet{0, 0, layout.size().width(), layout.size().height()};
        mGeometry.applicationPaperRect = sheet;
        mGeometry.applicationPageRect = sheet;
        mGeometry.drawImagePaperRect = sheet;
        mGeometry.selectedOrientaion = layout.orientation();
    }

    bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>&) override { return true; }
    bool isSupportPaperSizeSelectedPrinter(const QString&) override { return true; }
    bool isSelectedPrinterDriverless() override { return true; }
    std::optional<qint64> selectedMediaTypeValue() override { return std::nullopt; }
    KRPrinterPaperGeometry selectedPaperGeometry() override { return mGeometry; }
    KRPrinterPaperGeometry cardPaperGeometry(bool) override { return {}; }
    bool selectedPrinterIsA5Size10mmMargin() const override { return false; }

private:
    KRPrinterPaperGeometry mGeometry;
};

// Every frame of the layout holds the photo, fitted as the edit page fits the photos a user chooses.
void fillFrames(KRTemplateInfo& design, const QString& photo)
{
    const auto layout = design.editedPaperSize();
    if (!layout->imageFrames())
        return;
    const QSizeF photoSize(KRCustom::sizeOfFirstContentsOfFile(photo));
    KRRecordList<KRTemplatePhoto> placed;
    QSet<qint64> filled;
    for (const auto& frame : *layout->imageFrames()) {
        if (filled.contains(frame->index()))
            continue;
        filled.insert(frame->index());
        auto record = std::make_shared<KRTemplatePhoto>();
        record->setImagePath(photo);
        record->setOriginalSize(photoSize);
        record->setFrameIndex(frame->index());
        placed.append(record);
    }
    layout->addPhotosWithArray(placed);
    layout->fitFramePhotosToFrameWithType(design.isIDCard() ? KRFitType::frameDirection : KRFitType::upright);
}

// The picture with a soft shadow of its own shape below and to the right.
QImage withShadow(const QImage& picture)
{
    QImage shadow = picture;
    {
        QPainter tint(&shadow);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadow.rect(), shadowColour);
    }
    QImage image(picture.size() + QSize(shadowOffset, shadowOffset), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(shadowOffset, shadowOffset, shadow);
    painter.drawImage(0, 0, picture);
    return image;
}

}  // namespace

QImage designThumbnail(const QString& designFolder, const QString& paperSizeId, const QString& photo, int height)
{
    const auto printer = std::make_shared<SheetPrinter>();
    KRPrinterServices::install(printer);
    KRPrinterPaperQuery::install(printer);
    const auto design = KRTemplateInfo::initWithDirectoryPath(designFolder);
    if (!design || !design->changeEditSize(paperSizeId) || !design->editedPaperSize())
        return {};
    printer->setSheet(*design->editedPaperSize());
    fillFrames(*design, photo);
    // The edit page marks a design it shows as saved by this version and builds its page so.
    design->setIsCreatedByVer3Orlater(true);
    const auto entry = KRPageData::initWithTemplateInfo(design);
    entry->initPageView();
    const std::shared_ptr<KRPage> page = entry->pageView();
    const int pictureHeight = height - shadowOffset;
    page->setDisplayScale(drawnOversize * pictureHeight / page->printingFrame().height());
    const QImage drawn = ViewRenderer::renderImage(*page, PaintContext(PaintContext::Target::Thumbnail));
    if (drawn.isNull())
        return {};
    return withShadow(drawn.scaledToHeight(pictureHeight, Qt::SmoothTransformation));
}
