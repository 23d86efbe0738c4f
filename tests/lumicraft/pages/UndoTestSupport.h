#pragma once

// What the undo and object-operation tests share: a private image cache with the photo stand-ins,
// the real photo list, a page made current in the page list, a delegate that records what it is
// told, and test objects of settable class.

#include "../objects/PhotoFixture.h"
#include "PageTestSupport.h"

#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KRObjectOperation.h"
#include "KRObjectOperationDelegate.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRPhotoManager.h"
#include "KRTemplateImageFrame.h"
#include "KRUndoRedoManager.h"

#include <QStringList>

// Records every notice, in order: "select <id>", "deselect <id>", "allDeselect", "update",
// "property".
class RecordingOperationDelegate : public KRObjectOperationDelegate
{
public:
    void objectDidSelect(const std::shared_ptr<KRObject>& object) override
    {
        log << QStringLiteral("select %1").arg(object->objectId());
    }
    void objectDidDeselect(const std::shared_ptr<KRObject>& object) override
    {
        log << QStringLiteral("deselect %1").arg(object->objectId());
    }
    void objectDidAllDeselect() override { log << QStringLiteral("allDeselect"); }
    void objectDidUpdate() override { log << QStringLiteral("update"); }
    void objectDidChangeProperty() override { log << QStringLiteral("property"); }

    QStringList log;
};

class UndoFixture : public PhotoFixture
{
protected:
    void SetUp() override
    {
        PhotoFixture::SetUp();
        KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
        KREditDataManager::sharedManager().reset();
        KRPrinterPaperGeometry& geometry = printer->paperGeometry;
        geometry.applicationPaperRect = KRPaperEdges{0, 0, 2000, 3000};
        geometry.applicationPageRect = geometry.applicationPaperRect;
        geometry.drawImagePaperRect = geometry.applicationPaperRect;
        photoList = std::make_shared<KRPhotoManager>();
        KRPhotoListServices::install(photoList);
        KRPageDataManager::sharedManager().reset();
        undo().clearRecords();
        operation().reset();
        operation().setDelegate(&delegate);
        KRObjectOperation::installServices();
    }
    void TearDown() override
    {
        operation().reset();
        undo().clearRecords();
        KRPageDataManager::sharedManager().reset();
        KRPhotoListServices::install(nullptr);
        KRObjectServices::install(nullptr);
        KRObjectEditServices::install(nullptr);
        KREditDataManager::sharedManager().reset();
        PhotoFixture::TearDown();
    }

    static KRObjectOperation& operation() { return KRObjectOperation::sharedOperation(); }
    static KRUndoRedoManager& undo() { return KRUndoRedoManager::sharedManager(); }

    // A design of one 2000 x 3000 layout without background.
    static std::shared_ptr<KRTemplateInfo> design()
    {
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setSize(QSizeF(2000, 3000));
        layout->setPaperSizeId(QStringLiteral("A4"));
        auto info = std::make_shared<KRTemplateInfo>();
        info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
        info->setEditedPaperSize(layout->clone());
        return info;
    }

    // A page built from record (design() when none) at scale 1.0, the current page of a one-page
    // list whose photo mapping has frameCount empty frames.
    std::shared_ptr<KRPage> openPage(qsizetype frameCount = 0, const std::shared_ptr<KRTemplateInfo>& record = nullptr)
    {
        auto page = KRPage::create(QRectF());
        page->makeWithTemplate(record ? record : design());
        auto entry = KRPageData::initWithTemplateInfo(page->templateInfo());
        entry->setPageView(page);
        KRPageDataManager::sharedManager().setPageDataList({entry});
        KRPageDataManager::sharedManager().selectTopPage();
        photoList->initMapplingWithPageDataList({QStringList(frameCount, QString())});
        return page;
    }

    // A plain object of that class at that printing frame, on page when one is given.
    static std::shared_ptr<PrintableObject> placed(const QRectF& printingFrame, const std::shared_ptr<KRPage>& page = nullptr,
                                                   KRObjectClass kind = KRObjectClass::Object)
    {
        auto made = std::make_shared<PrintableObject>();
        made->kind = kind;
        made->setPrintingFrame(printingFrame);
        made->resizeWithPreviewScale(1.0);
        if (page)
            page->addObject(made);
        return made;
    }

    // A slot of frame index on page holding the file (none: empty).
    std::shared_ptr<KRPhotoFrame> slotWith(KRPage& page, qint64 index, const QRectF& rect, const QString& path)
    {
        auto frame = std::make_shared<KRTemplateImageFrame>();
        frame->setTopleft(rect.topLeft());
        frame->setSize(rect.size());
        frame->setIndex(index);
        auto slot = KRPhotoFrame::initWithImageFtame(frame, nullptr, 1.0, 2);
        page.addPhotoFrame(slot);
        if (!path.isEmpty()) {
            EXPECT_TRUE(operation().addFramePhotoImageWithPath(path, slot->photoFrameObject(), true));
        }
        return slot;
    }

    // Identifiers of the selection, in order.
    static QList<qint64> selectedIDs()
    {
        QList<qint64> ids;
        for (const auto& object : operation().selectedObjects())
            ids << object->objectId();
        return ids;
    }

    std::shared_ptr<KRPhotoManager> photoList;
    RecordingOperationDelegate delegate;
};
