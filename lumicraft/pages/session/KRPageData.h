#pragma once

#include "KRAddressDataInfo.h"
#include "KRPageUse.h"
#include "KRTemplateInfo.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class KREditView;
class KRPage;

// One entry of the page list: the page's template record and, only while needed, the page view
// built from it. While the entry is loaded (shown in the edit area) the view is the truth and the
// record is regenerated from it on every read. Thumbnails and print views of an entry that is not
// loaded are made from a page view built for the moment and dropped at once.
//
// The view work runs on the main thread; updatePageThumbnail() and createPrintView() may be called
// from another thread, which then waits until the main thread has done it.
class KRPageData
{
public:
    // An entry holding record (not a copy), not loaded.
    static std::shared_ptr<KRPageData> initWithTemplateInfo(const std::shared_ptr<KRTemplateInfo>& record);

    // ---------------------------------------------------------------- Record and view
    // When loaded, first replaces the record by the view's save data; then the record.
    std::shared_ptr<KRTemplateInfo> templateInfo();
    void setTemplateInfo(const std::shared_ptr<KRTemplateInfo>& record) { mTemplateInfo = record; }
    // The page view, made (with a zero frame, not yet built) on first ask: a disc label, jacket or
    // ID-card tray page for those template functions, else a plain page.
    std::shared_ptr<KRPage> pageView();
    // None drops the view.
    void setPageView(const std::shared_ptr<KRPage>& view) { mPageView = view; }
    // Builds the view from the record.
    void initPageView();
    // Builds the view, marks the entry loaded, shows it at display scale 1.0 and marks the record
    // as saved by version 3 or later.
    void loadPageView();
    // Takes the view out of its superview; when loaded, updates the thumbnail and keeps the view's
    // save data as the record; then drops the view, not loaded.
    void clearPageView();

    // ---------------------------------------------------------------- Thumbnails and printing
    // Only where the edit session offers the page list: renders the thumbnail view of the page into
    // pageThumbnail(), with the unsaved-edits flag suspended meanwhile.
    void updatePageThumbnail();
    // The print view (test: the test-print view) of the page at scale 1.0.
    std::shared_ptr<KREditView> createPrintView(bool test);
    // The print view on a sheet the size of the paper, where it prints (what a print job draws).
    std::shared_ptr<KREditView> createPaperPrintView();
    // The page's cards one to a sheet (KRPage::cardSheets), for a printer's card paper.
    QList<std::shared_ptr<KREditView>> createCardSheets();

    // ---------------------------------------------------------------- Paper
    // Unloads the page, then lays the record out for the paper size (short name).
    void changePaperSizeWitnSN(const QString& paperSizeId);
    // Unloads the page, then turns the record's layout to the orientation.
    void changePageLayout(KROrientation orientation);

    // A new entry holding a copy of the record (read through templateInfo()); not loaded, without
    // view or thumbnail.
    std::shared_ptr<KRPageData> clone();

    // ---------------------------------------------------------------- Address side
    // The recipient this page shows (postcard address side); none elsewhere.
    const std::optional<KRAddressDataInfo>& pageAddressData() const { return mPageAddressData; }
    // Stores the record. A loaded page shows it at once; otherwise the kept address texts of the
    // record's layout are dropped, so the next build takes them from the new record.
    void setPageAddressData(const std::optional<KRAddressDataInfo>& data);
    // A loaded page's address-text adjustments are stored in the record for the layout's direction.
    void cashAddressEditData();

    // ---------------------------------------------------------------- Properties
    const QImage& pageThumbnail() const { return mPageThumbnail; }
    bool isLoaded() const { return mIsLoaded; }
    void setIsLoaded(bool loaded) { mIsLoaded = loaded; }
    // Whether a test print made while the entry is not loaded draws the layout outline.
    bool editingDrawOutline() const { return mEditingDrawOutline; }
    void setEditingDrawOutline(bool draws) { mEditingDrawOutline = draws; }

private:
    // Runs work with the loaded page view, else with one built for the moment at scale 1.0 for the
    // use (only a print view or only a thumbnail is taken of it).
    void withPageView(const std::function<void(KRPage& page)>& work, KRPageUse use);
    // The view make answers for the page (test: with the entry's test-print outline choice).
    std::shared_ptr<KREditView> printViewOf(bool test, const std::function<std::shared_ptr<KREditView>(KRPage&)>& make);

    bool mEditingDrawOutline = false;
    bool mIsLoaded = false;
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    std::shared_ptr<KRPage> mPageView;
    std::optional<KRAddressDataInfo> mPageAddressData;
    QImage mPageThumbnail;
};
