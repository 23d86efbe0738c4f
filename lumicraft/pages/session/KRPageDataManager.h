#pragma once

#include "KRCardSelect.h"
#include "KRPageData.h"

#include <QList>
#include <QString>

#include <memory>

class KRTemplateProject;

// The page list of the open design and its current page. Built from the edit session's loaded
// project or template by edit mode; adding, removing and exchanging pages apply the same change to
// the loaded project's pages. Every new list is handed to the photo list for its page and frame
// mapping. The current index is compared unsigned against the count, so -1 means no current page.
// Main thread only.
class KRPageDataManager
{
public:
    static KRPageDataManager& sharedManager();
    // An empty list and no current page (for tests).
    void reset();

    // ---------------------------------------------------------------- Building the list
    // Stores the list and hands its page and frame mapping to the photo list.
    void setPageDataList(const QList<std::shared_ptr<KRPageData>>& list);
    // One entry per page of the loaded project (holding its record), each checking its photo files;
    // the thumbnails are marked for rebuilding.
    void initProjectPages();
    // The entries of initProjectPages(), one per page of the project, each page's photo files
    // checked (a missing one is reported). Stores nothing and touches no shared state, so any
    // thread may build them.
    static QList<std::shared_ptr<KRPageData>> projectPageEntries(const std::shared_ptr<KRTemplateProject>& project);
    // Stores entries built by projectPageEntries() and marks the thumbnails for rebuilding.
    void setProjectPageEntries(const QList<std::shared_ptr<KRPageData>>& entries);
    // The list of the loaded template by edit mode: ID cards (one or two sides), address pages,
    // else one page; a design without a first page leaves the list as it was outside those modes.
    void initTemplatePages();
    // One entry, or two for front and back, each with a copy of the first design, the chosen
    // orientation applied; empty without a design.
    QList<std::shared_ptr<KRPageData>> idCardPageList() const;
    // One entry per address selected in the address book, in its order, each with its own copy of
    // the first design and that address; one entry without address when none is selected; empty
    // without a design. The orientation is not applied.
    QList<std::shared_ptr<KRPageData>> addressPageList() const;
    // Stores every loaded page's address-text adjustments in its address, then writes each page's
    // address back to the address book.
    void saveAddressEditData();
    // Applies navigation's orientation to record where the category lets the user choose it.
    static void setSelectedPaperSelect(const std::shared_ptr<KRTemplateInfo>& record);

    // ---------------------------------------------------------------- Changing the list
    // Appends entry without its framed photos (orientation applied when asked), and its record to
    // the project. The current page does not change.
    void addPageWithPageData(const std::shared_ptr<KRPageData>& entry, bool setSelectOrientation);
    // Removes the current entry and its project page, dropping its photos' corrected images and
    // emptying the slots of its loaded view; the last page becomes current when the index is then
    // past the end.
    void removeCurrentPage();
    // Drops the corrected images kept for the photos of the record's edited layout.
    static void removeCacheWithTemplateInfo(const std::shared_ptr<KRTemplateInfo>& record);
    // Applies the page-list window's result: entries missing from newList are removed (last first),
    // then the rest are put into newList's order, the project's pages following.
    void updatePaggeListWithNewPageList(const QList<std::shared_ptr<KRPageData>>& newList);
    // Swaps two entries and the project's pages at the same indexes and makes withIndex current;
    // false for -1 or an index past the end.
    bool exchangePageAtIndex(qsizetype index, qsizetype withIndex);
    // Only where the page list is offered: every thumbnail, then the rebuild mark is cleared.
    void updateAllPageThumbnail();

    // ---------------------------------------------------------------- Current page
    std::shared_ptr<KRPageData> currentPageData() const;
    qint64 currentPageIndex() const { return mCurrentPageIndex; }
    const QList<std::shared_ptr<KRPageData>>& pageDataList() const { return mPageDataList; }
    void selectTopPage();
    // count - 1; -1 for an empty list.
    void selectLastPage();
    // An index at or past the count (-1 too) selects the last page.
    void changeCurrentPageWithIndex(qint64 index);
    void moveCurrentPage(bool forward);

    // ---------------------------------------------------------------- Paper and cards
    void changeAllPagePaperSize(const QString& paperSizeId);
    // The current page's orientation (the stored number of a KROrientation); every page's in card
    // duplex mode.
    void changePageLayout(qint64 orientation);
    // The enabled cards of the current page's layout (every page's in card duplex mode).
    void changeEnableCardSelect(KRCardSelect choice);

    // ---------------------------------------------------------------- Printing and saving
    // ID cards: the enabled cards holding content, over all pages; else the number of pages.
    quint64 numberOfPrintPages() const;
    // Every page's record, in page order, loaded pages regenerated from their views.
    QList<std::shared_ptr<KRTemplateInfo>> allPageSaveTemplateData() const;

private:
    KRPageDataManager() = default;

    QList<std::shared_ptr<KRPageData>> mPageDataList;
    qint64 mCurrentPageIndex = -1;
};
