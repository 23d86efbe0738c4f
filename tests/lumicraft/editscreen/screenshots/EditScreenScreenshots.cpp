// Writes pictures of the inspector column (the standard, layout, background and QR-code inspectors)
// and of the trimming sheet.
#include "../TrimTestSupport.h"
#include "FolderInspectorCatalogue.h"
#include "InspectorPictures.h"
#include "PictureProgram.h"
#include "KRAdditionalImageObject.h"
#include "KRBaseCollectionViewController.h"
#include "KRInspectorOperationsStandIn.h"
#include "KRObjectContextStandIn.h"
#include "KRObjectEditViewController.h"
#include "KRQRCodeStamp.h"
#include "KRShapeObject.h"
#include "KRStampSelectionViewController.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateInfo.h"
#include "KRTemplateVergeData.h"
#include "KRTemplateWorkData.h"
#include "KRTrimWindowController.h"
#include "RecordingInspectorDelegate.h"
#include "SamplePhoto.h"

#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A photo layout that offers orientation and margins.
std::shared_ptr<KRTemplateInfo> photoLayout()
{
    auto info = std::make_shared<KRTemplateInfo>();
    info->setFunction(KRTemplateFunction::card);
    info->setTemplateId(QStringLiteral("LA_PL0001"));
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    // One default frame is enough to make the list of image frames non-empty.
    layout->setImageFrames(KRRecordList<KRTemplateImageFrame>{std::make_shared<KRTemplateImageFrame>()});
    auto verge = std::make_shared<KRTemplateVergeData>();
    verge->setType(KRVergeType::WB);
    verge->setWidth(43);
    layout->setVergeData(verge);
    layout->setWorkData(std::make_shared<KRTemplateWorkData>());
    info->setEditedPaperSize(layout);
    return info;
}

// Writes one category as a subfolder of plain 64 by 64 pictures named by their index: the three
// Pastel colours become Pastel/0.png, Pastel/1.png and Pastel/2.png.
void writeCategory(const QString& folder, const QString& name, const QList<QColor>& colors)
{
    QDir().mkpath(folder + QLatin1Char('/') + name);
    for (int i = 0; i < colors.size(); ++i) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(colors.at(i));
        // The two-string arg fills %1 and %2 in one go, which leaves %3 for the index.
        image.save(QStringLiteral("%1/%2/%3.png").arg(folder, name).arg(i));
    }
}

// A landscape photo stand-in: sky, sun, hills.
QString writeLandscape(const QString& path)
{
    // Returning the path lets the caller write the file and load it in one expression.
    sampleLandscape(QSize(1600, 1000)).save(path);
    return path;
}

// The trimming sheet over the landscape with the heart mask, its crop pulled in from two corners.
void shootTrimmingSheet(const QDir& out, const QString& folder)
{
    auto image = KRAdditionalImageObject::initWithImageUrl(writeLandscape(folder + QStringLiteral("/landscape.png")), 0.1);
    // Without an image there is nothing to trim, so this picture is left out and the program goes
    // on.
    if (!image)
        return;
    KRTrimWindowController sheet;
    // The callback is empty because the sheet is only photographed and then cancelled; no trimming
    // result is used.
    sheet.trimWithImageObject(image, [](bool) {});
    dragTrimArea(*sheet.trimArea(), KRTrimKnob::topLeft, QPointF(150, 80));
    dragTrimArea(*sheet.trimArea(), KRTrimKnob::bottomRight, QPointF(360, 290));
    sheet.updatetrimmingPattern(4);
    settlePicture();
    sheet.window()->grab().save(out.filePath(QStringLiteral("trimming-sheet.png")));
    // The sheet is a local object, so its closing is given time to finish before it is destroyed
    // on return.
    sheet.cancelDidClick();
    settlePicture();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<QDir> folder = screenshotFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& out = *folder;
    const InspectorPictures run;
    // The category folders are filled before the catalogue that points at them is installed.
    writeCategory(run.dataPath(QStringLiteral("backgrounds")), QStringLiteral("Pastel"),
                  {QColor(250, 220, 230), QColor(220, 240, 250), QColor(240, 250, 220)});
    writeCategory(run.dataPath(QStringLiteral("stamps")), QStringLiteral("Seasons"), {Qt::red, Qt::green});

    KRObjectContext::install(std::make_shared<KRObjectContextStandIn>());
    KRInspectorCatalogue::install(std::make_shared<FolderInspectorCatalogue>(run.dataPath(QStringLiteral("stamps")),
                                                                             run.dataPath(QStringLiteral("backgrounds"))));
    auto operations = std::make_shared<KRInspectorOperationsStandIn>();
    auto shape = KRShapeObject::initWithPrintingFrame(QRectF(360, 720, 1080, 720), KRShapeType::square, 1.0);
    // The selection and the flags are set before the host exists, so its inspectors find them from
    // the start.
    operations->selected = {shape};
    operations->editDetail = true;
    operations->rotate = true;
    operations->align = true;
    operations->buttonsEnabled = true;
    KRInspectorOperations::install(operations);

    // Declared before the host, which is given its address, so that it is destroyed after the
    // host.
    RecordingInspectorDelegate delegate;
    KRObjectEditViewController host;
    host.setDelegate(&delegate);
    host.setTemplateInfo(photoLayout());
    host.resize(210, 640);
    host.show();

    // The column is 210 points wide on the edit page.
    const auto grab = [&](const QString& name) {
        // The size is set again for each picture, so a change of inspector cannot leave the host
        // at another size.
        host.resize(210, 640);
        settlePicture();
        host.grab().save(out.filePath(name));
    };
    // For pictures that need another inspector; a change of tab within the same inspector uses
    // grab alone.
    const auto shoot = [&](KRInspectorType type, const QString& name) {
        host.setEditViewType(type);
        grab(name);
    };
    shoot(KRInspectorType::standardEdit, QStringLiteral("inspector-standard.png"));
    shoot(KRInspectorType::layoutEdit, QStringLiteral("inspector-layout.png"));
    shoot(KRInspectorType::backgroundSelection, QStringLiteral("inspector-background-colour.png"));
    host.tabCollection()->selectItemAtIndex(1);
    grab(QStringLiteral("inspector-background-catalogue.png"));

    host.setEditViewType(KRInspectorType::stampSelection);
    // The stamp inspector has to be in place before its tabs are counted.
    settlePicture();
    // The QR code tab is the last one, so its index is the tab count less one and does not depend
    // on how many tabs come before it.
    host.tabCollection()->selectItemAtIndex(int(host.tabCollection()->content().size()) - 1);
    settlePicture();
    // The cast gives null if another inspector is showing; the text is then skipped, but the
    // picture is still taken.
    if (auto* stamps = dynamic_cast<KRStampSelectionViewController*>(host.inspector()))
        stamps->qrTextView()->setPlainText(QStringLiteral("https://example.org/lumicraft"));
    grab(QStringLiteral("inspector-qr.png"));
    // This picture comes straight from the generator and not from the host, so it shows the code
    // without the inspector around it.
    KRQRCodeStamp::outputQRImage(QStringLiteral("https://example.org/lumicraft"))
        .save(out.filePath(QStringLiteral("qr-stamp.png")));

    // The host lives until main returns, after the services below are gone, so its inspector is
    // taken away first.
    host.setEditViewType(KRInspectorType::none);
    shootTrimmingSheet(out, run.dataPath(QString()));
    KRInspectorOperations::install(nullptr);
    KRInspectorCatalogue::install(nullptr);
    KRObjectContext::install(nullptr);
    return 0;
}
