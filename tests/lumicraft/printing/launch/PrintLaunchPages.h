#pragma once

#include "KREditView.h"
#include "KRPageData.h"
#include "KRPrinterServicesStandIn.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateWorkData.h"
#include "KRPrintPageSource.h"
#include "widgets/KRPrintLaunchHost.h"

#include <QJsonArray>
#include <QList>

// The print launch's host and page source over real page entries: designs made in code, each page a sheet of its
// own background colour. With a stand-in printer, pages print on its paper, turned for landscape
// pages as the printer manager turns it when the launch selects the page's orientation; without
// one, on the paper of the installed printer services.
class PrintLaunchPages : public KRPrintLaunchHost, public KRPrintPageSource
{
public:
    explicit PrintLaunchPages(std::shared_ptr<KRPrinterServicesStandIn> printer = nullptr)
        : mPrinter(std::move(printer))
    {
    }

    // A page of the colour; orientation 1 is landscape.
    void addPage(const KRColor& colour, qint64 orientation = 0, KRTemplateFunction function = KRTemplateFunction::layout)
    {
        // An ID card is a one-card tray design: the layout is the card, the tray places it.
        const QSizeF sheet = function == KRTemplateFunction::idCard ? QSizeF(765, 1219) : pageSize;
        // Orientation 0 keeps the portrait sides and any other value swaps them, so the default
        // 595 x 842 becomes 842 x 595.
        const QSizeF size = orientation == 0 ? sheet : sheet.transposed();
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        if (function == KRTemplateFunction::idCard) {
            auto cards = std::make_shared<KRTemplateWorkData>();
            cards->setMaxWorkSpaceCount(1);
            cards->setEnableWorkSpaces(QJsonArray{1});
            layout->setWorkData(cards);
        }
        layout->setSize(size);
        layout->setOrientation(KROrientation(orientation));
        layout->setPaperSizeId(QStringLiteral("A4"));
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(KRBackgroundType::color);
        pattern->setPatternColor(colour);
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundPattern(pattern);
        layout->setBackgroundData(background);
        auto info = std::make_shared<KRTemplateInfo>();
        // The number is taken before the entry is appended, so the first page is design-1. Once a
        // test clears the list, numbering starts again from there.
        info->setTemplateId(QStringLiteral("design-%1").arg(pages.size() + 1));
        info->setFunction(function);
        info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
        // The edited size is an object separate from the one in the list, and it is the one
        // pageOrientation reads.
        info->setEditedPaperSize(layout->clone());
        pages << KRPageData::initWithTemplateInfo(info);
    }

    int pageCount() const override { return int(pages.size()); }
    int currentPageIndex() const override { return currentPage; }
    std::shared_ptr<KRTemplateInfo> pageTemplate(int index) override
    {
        // An index outside the list gives null here, while printView, cardSheets and
        // pageOrientation need a valid one.
        return index >= 0 && index < pages.size() ? pages[index]->templateInfo() : nullptr;
    }
    std::shared_ptr<ViewNode> printView(int index) override
    {
        // Checked first, so a page listed as undrawable yields null and leaves the printer's
        // geometry as it was.
        if (undrawablePages.contains(index))
            return nullptr;
        if (!mPrinter)
            return pages[index]->createPaperPrintView();
        // The first page decides whether the whole list counts as ID cards; those keep portrait
        // paper even when their design is landscape.
        const bool landscape = pageOrientation(index) != KROrientation::portrait && !pageTemplate(0)->isIDCard();
        const QSizeF paper = landscape ? kPaper.transposed() : kPaper;
        KRPrinterPaperGeometry& geometry = mPrinter->paperGeometry;
        geometry.applicationPaperRect = KRPaperEdges{0, 0, paper.width(), paper.height()};
        // All three rectangles coincide and the margins are zero, so a landscape page gets the
        // full 842 x 595 sheet.
        geometry.applicationPageRect = geometry.applicationPaperRect;
        geometry.drawImagePaperRect = geometry.applicationPaperRect;
        geometry.pageMarginRect = KRPaperEdges{0, 0, 0, 0};
        geometry.selectedOrientaion = landscape ? KROrientation::landscape : KROrientation::portrait;
        return pages[index]->createPaperPrintView();
    }
    KROrientation pageOrientation(int index) override { return pageTemplate(index)->editedPaperSize()->orientation(); }
    QList<std::shared_ptr<ViewNode>> cardSheets(int index) override
    {
        // A list of KREditView pointers does not convert to a list of ViewNode pointers, so each
        // one is converted singly and shares ownership of its sheet.
        QList<std::shared_ptr<ViewNode>> sheets;
        for (const std::shared_ptr<KREditView>& sheet : pages[index]->createCardSheets())
            sheets << sheet;
        return sheets;
    }
    quint64 numberOfPrintPages() const override { return quint64(pages.size()); }
    // Indexes are kept in call order, repeats included, so a page marked twice shows up twice.
    void markAddressPrinted(int index) override { markedAddresses << index; }

    KREditMode editMode() const override { return mode; }
    bool isCardDuplexMode() const override { return cardDuplex; }
    QString printJobName() const override { return QStringLiteral("Fixture design"); }
    bool isEdited() const override { return edited; }
    void setIsEdited(bool isEdited) override { edited = isEdited; }
    void printDidSucceed() override { ++succeeded; }
    bool hasCorrectedImages() const override { return false; }
    QString analyticsEventTrigger() const override { return trigger; }
    QString analyticsEventType() const override { return QStringLiteral("fixture_event"); }
    quint64 loadType() const override { return load; }
    quint64 openFileType() const override { return fileType; }

    static constexpr QSizeF kPaper{595, 842};

    // The layout size of the pages added next (portrait), print units.
    QSizeF pageSize = kPaper;
    QList<std::shared_ptr<KRPageData>> pages;
    QList<int> undrawablePages;
    QList<int> markedAddresses;
    int currentPage = 0;
    KREditMode mode = KREditMode::layout;
    bool cardDuplex = false;
    bool edited = false;
    int succeeded = 0;
    QString trigger;
    quint64 load = 1;
    quint64 fileType = 0;

private:
    std::shared_ptr<KRPrinterServicesStandIn> mPrinter;
};
