// Writes pictures of the object inspectors: the text settings, the photo's colour correction and
// effects, the shape format, and the shape picker.
#include "InspectorPictures.h"
#include "PictureProgram.h"
#include "KRAdditionalImageObject.h"
#include "KRBaseCollectionViewController.h"
#include "KRCollectionViewItemSet.h"
#include "KRInspectorOperationsStandIn.h"
#include "KRObjectContextStandIn.h"
#include "KRObjectEditViewController.h"
#include "KRSelectShapeViewController.h"
#include "KRShapeObject.h"
#include "KRTemplateInfo.h"
#include "KRTextObject.h"
#include "RecordingInspectorDelegate.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The tab is found by the integer in its objectInfo, not by its position in the bar. If no tab
// carries that integer, nothing is selected and the current tab stays.
void selectTab(KRObjectEditViewController& host, int object)
{
    const KRCollectionViewItemSets& tabs = host.tabCollection()->content();
    for (qsizetype index = 0; index < tabs.size(); ++index) {
        if (tabs.at(index)->objectInfo.toInt() == object)
            host.tabCollection()->selectItemAtIndex(int(index));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<QDir> folder = screenshotFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& out = *folder;
    // Must stay alive until main returns, because lake.jpg is written into its temporary folder
    // and the folder goes when this object does.
    const InspectorPictures run;
    KRObjectContext::install(std::make_shared<KRObjectContextStandIn>());
    auto operations = std::make_shared<KRInspectorOperationsStandIn>();
    operations->editDetail = true;
    operations->rotate = true;
    operations->buttonsEnabled = true;
    KRInspectorOperations::install(operations);

    // A disc label, so that the text inspector offers the arch.
    auto disc = std::make_shared<KRTemplateInfo>();
    disc->setFunction(KRTemplateFunction::discLabel);
    // Declared before the host, so it is destroyed after it and the pointer given to setDelegate
    // holds for the host's whole life.
    RecordingInspectorDelegate delegate;
    KRObjectEditViewController host;
    host.setDelegate(&delegate);
    host.setTemplateInfo(disc);
    host.resize(210, 640);
    host.show();

    const auto shoot = [&](const KRObjectList& selection, KRInspectorType type, int tab, const QString& name) {
        operations->selected = selection;
        host.setEditViewType(type);
        settlePicture();
        selectTab(host, tab);
        // The size is set again after the tab change so that each picture is taken from a host
        // asked for the same 210 by 640, and the second settling comes before the grab.
        host.resize(210, 640);
        settlePicture();
        host.grab().save(out.filePath(name));
    };

    auto text = KRTextObject::initWithPrintingFrame(QRectF(200, 200, 1200, 400), 1.0);
    text->setTextValue(QStringLiteral("Summer"));
    text->setIsShadow(true);
    text->setAlignment(KRTextAlignment::center);
    shoot({text}, KRInspectorType::textEdit, 4, QStringLiteral("inspector-text.png"));

    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(90, 150, 200));
    const QString photoPath = run.dataPath(QStringLiteral("lake.jpg"));
    picture.save(photoPath);
    auto photo = KRAdditionalImageObject::initWithImageUrl(photoPath, 1.0);
    // A null photo skips its two pictures only; the shape and picker pictures are still written.
    if (photo) {
        shoot({photo}, KRInspectorType::photoEdit, 2, QStringLiteral("inspector-photo-correction.png"));
        shoot({photo}, KRInspectorType::photoEdit, 3, QStringLiteral("inspector-photo-effects.png"));
    }

    auto shape = KRShapeObject::initWithPrintingFrame(QRectF(360, 720, 1080, 720), KRShapeType::roundSquare, 1.0);
    shape->setLineType(KRShapeLineType::roundDots);
    shape->setLineWidth(2);
    shoot({shape}, KRInspectorType::shapeEdit, 5, QStringLiteral("inspector-shape.png"));

    KRSelectShapeViewController picker;
    // No shape is chosen here, so the callback has nothing to do.
    picker.showSelectShapeToView(&host, [](KRShapeType) {});
    settlePicture();
    picker.popover()->grab().save(out.filePath(QStringLiteral("shape-picker.png")));
    picker.closePopover();

    // The host leaves its inspector while the operations and the context are still installed; only
    // then are both taken away.
    host.setEditViewType(KRInspectorType::none);
    KRInspectorOperations::install(nullptr);
    KRObjectContext::install(nullptr);
    return 0;
}
