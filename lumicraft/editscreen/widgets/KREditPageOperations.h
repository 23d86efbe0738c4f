#pragma once

#include "KRCardSelect.h"
#include "KREditPageManagers.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>

class KREditPageViewController;
class KRPageData;
class KRPageListWindowController;
class KRTemplateBackgroundPattern;

// The edit page's page operations: stepping, adding, duplicating and deleting pages, a page with a
// new design, the page list sheet, the grid and date switches and the page-wide changes the
// printer settings panel and the inspectors ask for. Every change of the page list clears undo.
// Main thread only.
class KREditPageOperations
{
public:
    KREditPageOperations(KREditPageViewController& page, const KREditPageManagers& managers);
    ~KREditPageOperations();

    // Whether the edit mode lets pages be added and deleted, a new page made and a page copied.
    bool canPageEdit() const;
    bool canAddNewPage() const;
    bool canDuplicatePage() const;

    void movePage(bool forward);
    void addPageAction();
    void duplicatePageAction();
    void addPage(bool duplicate, bool show);
    void addPageWithPageData(const std::shared_ptr<KRPageData>& entry, bool duplicate, bool show);
    std::shared_ptr<KRPageData> createNewPageData() const;
    void deletePage(bool confirm, bool deleteOnly);
    // True while the delete confirmation is up and until the next main-queue turn after it.
    bool hasDeletePage() const { return mHasDeletePage; }
    void designSelectAndAddNewPage(const std::function<void()>& completion);
    void newCreate();
    void changeGridStatus(bool on);
    void changeShowDate(bool on);
    void shoPageListWindow();
    KRPageListWindowController* pageListWindow() const { return mPageListWindow.get(); }

    bool paperSizeDidChange(int64_t paperSizeID, const std::function<void()>& didFinish);
    void orientationDidChange(quint64 orientation);
    void enableCardSelectDidChange(KRCardSelect selection);
    void backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern);

private:
    void withLoading(const std::function<void()>& work);

    KREditPageViewController& mPage;
    KREditPageManagers mManagers;
    bool mHasDeletePage = false;
    std::unique_ptr<KRPageListWindowController> mPageListWindow;
};
