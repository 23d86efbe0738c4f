#pragma once

// What the page tests share: a printer with settable paper geometry, recorded alerts, designs made
// in code, and layout objects of settable class that print as a plain rectangle.

#include "../objects/TestObject.h"

#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KRErrorUtils.h"
#include "KRPage.h"
#include "KRPageKinds.h"
#include "KRPrinterServicesStandIn.h"
#include "KRTemplatePaperSizeObject.h"

#include <gtest/gtest.h>

#include <QStringList>

// Records the limit and image alerts shown.
class PageAlerts : public KRErrorAlerts
{
public:
    QStringList shown;
    void alertImageReadFailed() override { shown << "alert_image_read_failed"; }
    void alertNoTemplatePhoto() override { shown << "alert_non_template_photo"; }
    void alertOverLimitImage() override { shown << "alert_over_limit_image"; }
    void alertOverLimitStamp() override { shown << "alert_over_limit_stamp"; }
    void alertOverLimitText() override { shown << "alert_over_limit_text"; }
    void alertOverLimitShape() override { shown << "alert_over_limit_shape"; }
};

// A layout object whose print copy is a plain view of its printing frame, filled with a colour.
class PrintableObject : public TestObject
{
public:
    PrintableObject()
    {
        minimumPrintSize = QSizeF(1, 1);
        maximumPrintSize = QSizeF(100000, 100000);
        minimumSize = QSizeF(0.1, 0.1);
        maximumSize = QSizeF(100000, 100000);
    }

    std::shared_ptr<KREditView> printingView() override
    {
        auto copy = std::make_shared<KREditView>(printingFrame());
        copy->setPrintingFrame(printingFrame());
        copy->setPreviewScale(1.0);
        copy->setBackgroundColor(KRColor{0.0, 0.0, 1.0, 1.0});
        return copy;
    }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<PrintableObject>(); }
};

class PageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedKinds = KRPageKinds::shared();
        KRPrinterServices::install(printer);
        KRErrorAlerts::install(alertsShown);
        KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());  // as the programs do
        KREditDataManager::sharedManager().reset();
        setPaper(QSizeF(2098, 2976));
    }
    void TearDown() override
    {
        KRPageKinds::shared() = savedKinds;
        KRPrinterServices::install(nullptr);
        KRErrorAlerts::install(nullptr);
        KRObjectContext::install(nullptr);
        KREditDataManager::sharedManager().reset();
    }

    // The printer's paper as edges from (0, 0), with margins when margins are given.
    void setPaper(const QSizeF& paper, double margin = 0.0, qint64 orientation = 0)
    {
        KRPrinterPaperGeometry& geometry = printer->paperGeometry;
        geometry.applicationPaperRect = KRPaperEdges{0, 0, paper.width(), paper.height()};
        geometry.applicationPageRect = KRPaperEdges{margin, margin, paper.width() - margin, paper.height() - margin};
        geometry.drawImagePaperRect = KRPaperEdges{-margin, -margin, paper.width() + margin, paper.height() + margin};
        geometry.pageMarginRect = KRPaperEdges{margin, margin, -margin, -margin};
        geometry.isMarginExists = margin > 0.0;
        geometry.selectedOrientaion = KROrientation(orientation);
    }

    // A design of one layout "A4" of that size, without background.
    static std::shared_ptr<KRTemplateInfo> design(const QSizeF& size, qint64 orientation = 0)
    {
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setSize(size);
        layout->setOrientation(KROrientation(orientation));
        layout->setPaperSizeId(QStringLiteral("A4"));
        auto info = std::make_shared<KRTemplateInfo>();
        info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
        info->setEditedPaperSize(layout->clone());
        return info;
    }

    // A page built from record, inside host when one is given.
    static std::shared_ptr<KRPage> builtPage(const std::shared_ptr<KRTemplateInfo>& record,
                                             const std::shared_ptr<ViewNode>& host = nullptr)
    {
        auto page = KRPage::create(QRectF());
        if (host)
            host->addSubview(page);
        page->makeWithTemplate(record);
        return page;
    }

    // An object of kind with that printing frame, at scale.
    static std::shared_ptr<PrintableObject> object(const QRectF& printingFrame, KRObjectClass kind = KRObjectClass::Object,
                                                   double scale = 1.0)
    {
        auto made = std::make_shared<PrintableObject>();
        made->kind = kind;
        made->setPrintingFrame(printingFrame);
        made->resizeWithPreviewScale(scale);
        return made;
    }

    std::shared_ptr<KRPrinterServicesStandIn> printer = std::make_shared<KRPrinterServicesStandIn>();
    std::shared_ptr<PageAlerts> alertsShown = std::make_shared<PageAlerts>();
    PageAlerts& alerts = *alertsShown;
    KRPageKinds savedKinds;
};
