#pragma once

#include "AppDelegate.h"
#include "CupsFixture.h"
#include "KRAlertController.h"
#include "KRApplicationManager.h"
#include "KRApplicationStartup.h"
#include "KRBaseCollectionViewController.h"
#include "KRButton.h"
#include "KRContentsManager.h"
#include "KRDesignSelectionCollectionViewItem.h"
#include "KRDesignSelectionPageViewController.h"
#include "KREditDataManager.h"
#include "KREditPageViewController.h"
#include "KRMainProgram.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRMultiLineTextButton.h"
#include "KRNavigationManager.h"
#include "KRPhotoSelectionImageBrowserController.h"
#include "KRPrinterManager.h"
#include "KRPurposeSelectionCollectionViewItemSet.h"
#include "KRPurposeSelectionItem.h"
#include "KRPurposeSelectionPageViewController.h"
#include "ScriptedAlertPresenter.h"
#include "SimulatedPrinters.h"
#include "TestUserFolders.h"
#include "WaitFor.h"
#include "network/KRNetworkEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// The program as its main() builds it (start-up services, the real pages, the application
// delegate's main window) for a new user: fresh user folders and home, the shipped catalogue, the
// private CUPS server's photo printer selected, no network, alerts answered without a screen. The
// steps press what a user presses, through the widgets' own events, and answer what came of it.
// Main thread only; one road at a time.
class MainWindowRoad
{
public:
    // Before the first road of the process: the printers are those of the private CUPS server.
    static bool preparePrinters()
    {
        if (!CupsFixture::shared().isRunning())
            return false;
        static SimulatedPrinters noNativePrinters;
        static std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(CAPSBRIDGE_LIBRARY);
        KRPrinterManagerFactory::install(std::make_shared<FacadePrinterManagerFactory>(*facade));
        return true;
    }

    MainWindowRoad()
        : mSavedHome(qgetenv("HOME"))
        , mSavedDataHome(qgetenv("XDG_DATA_HOME"))
        , mSavedDataDirs(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("HOME", mHome.path().toUtf8());
        QDir(mHome.path()).mkpath(QStringLiteral("Pictures"));
        qputenv("XDG_DATA_HOME", (mHome.path() + "/data").toUtf8());
        // The desktop's shared data (its file type database among it) stays after the program's own.
        qputenv("XDG_DATA_DIRS", QByteArray(LUMICRAFT_SHARE_DIR ":/usr/local/share:/usr/share"));
        KRContentsManager::setResourcePath(QStringLiteral(LUMICRAFT_SHARE_DIR "/lumicraft"));
    }
    ~MainWindowRoad()
    {
        mDelegate.reset();
        for (QDialog* sheet : mWindow.findChildren<QDialog*>())
            sheet->hide();
        KRNavigationManager::sharedManager().setSelectedCategoryInfo(nullptr);
        KREditDataManager::sharedManager().reset();
        KRNetworkEnvironment::setAvailabilityCheck({});
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        qputenv("HOME", mSavedHome);
        qputenv("XDG_DATA_HOME", mSavedDataHome);
        qputenv("XDG_DATA_DIRS", mSavedDataDirs);
    }
    MainWindowRoad(const MainWindowRoad&) = delete;
    MainWindowRoad& operator=(const MainWindowRoad&) = delete;

    // Loads the catalogue, selects the photo printer and shows the main window on its first page.
    bool start()
    {
        KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
        std::optional<bool> loaded;
        KRContentsManager::sharedManager().loadContents([&](bool ok) { loaded = ok; });
        if (!waitFor([&] { return loaded.has_value(); }, 60000) || !*loaded)
            return false;
        if (!KRPrinterManager::sharedManager().selectPrinterWithName(CupsFixture::shared().photoQueue(), false))
            return false;
        mWindow.resize(1200, 800);
        KRApplicationStartup::start(QStringLiteral("Lumicraft"));
        KRMainProgram::installServices(&mWindow, nullptr);
        KRAlertPresenter::install(alerts);
        mDelegate = std::make_unique<AppDelegate>(&mWindow, QStringList{QStringLiteral("/usr/bin/Lumicraft")});
        mDelegate->showMainWindow();
        return waitFor([&] { return currentPage() == KRNavigationManager::PagePurposeSelection; });
    }

    KRMainWindow& window() { return mWindow; }
    // The application delegate, which takes what reaches the program from outside (a tool's clip).
    AppDelegate& delegate() { return *mDelegate; }
    KRMainViewController& main() const { return *KRApplicationManager::sharedManager().mainViewController(); }
    // The number of the page the main window shows, 0 for none.
    quint64 currentPage() const
    {
        const auto* page
            = KRApplicationManager::sharedManager().mainViewController() ? main().currentPageViewController() : nullptr;
        return page ? page->page() : 0;
    }
    template<class Page>
    Page* page() const
    {
        return qobject_cast<Page*>(main().currentPageViewController());
    }

    // ---- Steps

    // Clicks the purpose page's large item of that category.
    bool choosePurpose(const QString& categoryId)
    {
        KRPurposeSelectionItem* shown = nullptr;
        // The page fills its items once its first turn has run.
        waitFor([&] {
            auto* purposes = page<KRPurposeSelectionPageViewController>();
            for (KRPurposeSelectionItem* item : purposes ? purposes->categoryItems() : QList<KRPurposeSelectionItem*>()) {
                if (item->isVisible() && item->categoryInfo() && item->categoryInfo()->categoryId() == categoryId)
                    shown = item;
            }
            return shown != nullptr;
        });
        if (shown) {
            press(shown, shown->rect().center());
            return true;
        }
        // Past the large items, the purpose is a cell of the collection below them.
        auto* purposes = page<KRPurposeSelectionPageViewController>();
        const KRCollectionViewItemSets cells = purposes ? purposes->collectionViewComtroller()->content() : KRCollectionViewItemSets();
        for (int index = 0; index < cells.size(); ++index) {
            const auto cell = std::dynamic_pointer_cast<KRPurposeSelectionCollectionViewItemSet>(cells.at(index));
            if (cell && cell->categoryInfo && cell->categoryInfo->categoryId() == categoryId) {
                purposes->collectionViewComtroller()->selectItemAtIndex(index);
                return true;
            }
        }
        return false;
    }
    // The design page once it shows and has settled on its restored choice (a queued turn, then
    // 0.1 s): a click before that would be undone by the restore.
    KRDesignSelectionPageViewController* settledDesignPage() const
    {
        KRDesignSelectionPageViewController* designs = nullptr;
        waitFor([&] {
            designs = page<KRDesignSelectionPageViewController>();
            return designs && !designs->collectionViewController()->content().isEmpty();
        });
        waitFor([] { return false; }, 200);
        return designs;
    }
    // The design the design page shows at that place, or none.
    static std::shared_ptr<KRContentsObjectInfo> shownDesign(KRDesignSelectionPageViewController* designs, int index)
    {
        const auto& shown = designs->collectionViewController()->content();
        return index < shown.size() ? shown.at(index)->objectInfo.value<std::shared_ptr<KRContentsObjectInfo>>() : nullptr;
    }
    // Clicks the strip's sub-category and waits for the page to show its designs.
    static bool chooseSubCategory(KRDesignSelectionPageViewController* designs, int index)
    {
        if (index >= designs->subCategories().size() || !clickItem(designs->subCategoryCollectionViewController(), index))
            return false;
        const auto subCategory = designs->subCategories().at(index);
        return waitFor([&] { return subCategory->objects().contains(shownDesign(designs, 0)); });
    }
    // Clicks the item of a collection (the design page's sub-category strip or its designs).
    static bool clickItem(KRBaseCollectionViewController* collection, int index)
    {
        // A collection may be filled a turn after the choice that fills it.
        if (!collection || !waitFor([&] { return index < collection->content().size(); }))
            return false;
        KRCollectionView* view = collection->collectionView();
        const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
        press(view->viewport(), at);
        release(view->viewport(), at);
        // The selection is reported one turn later.
        return waitFor([&] { return collection->selectionIndexes() == QList<int>{index}; });
    }
    // The bottom bar's Next button.
    KRButton* nextButton() const { return bottomBarButton(QStringLiteral("main_next")); }
    // The bottom bar's button of that localisation key.
    KRButton* bottomBarButton(const QString& key) const
    {
        for (KRButton* button : main().findChildren<KRButton*>()) {
            if (button->localizable() == key)
                return button;
        }
        return nullptr;
    }
    // The sheet of that name over the main window, once it shows.
    QDialog* shownSheet(const QString& name)
    {
        QDialog* sheet = nullptr;
        waitFor([&] {
            sheet = nullptr;
            for (QDialog* candidate : mWindow.findChildren<QDialog*>(name)) {
                if (candidate->isVisible())
                    sheet = candidate;
            }
            return sheet != nullptr;
        });
        return sheet;
    }
    // The paper select sheet, once it shows.
    QDialog* paperSheet() { return shownSheet(QStringLiteral("KRPaperSelectWindow")); }
    // Releases the mouse on the edit or delete button that the selected custom design at index
    // shows, handed to the item as the view hands it a release.
    static bool clickDesignButton(KRBaseCollectionViewController* collection, int index,
                                  KRDesignSelectionCollectionViewItem::Button button)
    {
        if (!collection || index >= collection->content().size())
            return false;
        KRCollectionView* view = collection->collectionView();
        QStyleOptionViewItem option;
        option.rect = view->visualRect(view->model()->index(index, 0));
        option.state = QStyle::State_Selected;
        const QPointF at = KRDesignSelectionCollectionViewItem::buttonRect(option.rect, button).center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QAbstractItemDelegate* item = collection->collectionViewItemPrototype();
        return item->editorEvent(&release, view->model(), option, view->model()->index(index, 0));
    }
    // The names of the papers the sheet lists, in its order.
    static QStringList listedPapers(QDialog* sheet)
    {
        QStringList names;
        auto* table = sheet->findChild<QTableWidget*>(QStringLiteral("paperSizeTableView"));
        for (int row = 0; table && row < table->rowCount(); ++row)
            names.append(table->item(row, 1)->text());
        return names;
    }
    // The shown name of the paper whose name begins so, among those the sheet lists; empty if none.
    static QString listedPaper(QDialog* sheet, const QString& beginning)
    {
        for (const QString& name : listedPapers(sheet)) {
            if (name.startsWith(beginning))
                return name;
        }
        return QString();
    }
    // Clicks the row of the paper shown with that name and, where the sheet offers it, the orientation.
    static bool choosePaper(QDialog* sheet, const QString& name, const char* orientationButton = nullptr)
    {
        const int row = listedPapers(sheet).indexOf(name);
        auto* table = sheet->findChild<QTableWidget*>(QStringLiteral("paperSizeTableView"));
        if (row < 0 || !table)
            return false;
        const QPoint at = table->visualItemRect(table->item(row, 1)).center();
        press(table->viewport(), at);
        release(table->viewport(), at);
        if (orientationButton) {
            auto* button = sheet->findChild<QAbstractButton*>(QString::fromLatin1(orientationButton));
            if (!button || !button->isVisible())
                return false;
            button->click();
        }
        return true;
    }
    // The edit page once it shows the first page of the loaded design.
    KREditPageViewController* shownEditPage() const
    {
        KREditPageViewController* edit = nullptr;
        waitFor(
            [&] {
                edit = page<KREditPageViewController>();
                return edit && edit->pageCount() > 0 && edit->isEditAreaEnable();
            },
            20000);
        return edit && edit->pageCount() > 0 ? edit : nullptr;
    }
    // The road user's pictures folder, where the photo selection window opens.
    QString photoFolder() const { return mHome.filePath(QStringLiteral("Pictures")); }
    // The photo selection window over the main window, once it shows.
    QDialog* photoWindow() { return shownSheet(QStringLiteral("KRPhotoSelectionWindowController")); }
    // Closes the photo selection window a new edit page opens, unanswered, and waits until no sheet
    // is left over the window.
    bool dismissPhotoWindow()
    {
        if (QDialog* photos = photoWindow())
            photos->reject();
        return waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; });
    }
    static bool choosePhoto(QDialog* photoWindow, const QString& path) { return choosePhotos(photoWindow, {path}); }
    // Clicks the photos, in turn, where the window's browser lists them in its open folder, then OK.
    static bool choosePhotos(QDialog* photoWindow, const QStringList& paths)
    {
        auto* browser = photoWindow->findChild<KRPhotoSelectionImageBrowserController*>();
        auto* ok = photoWindow->findChild<QPushButton*>(QStringLiteral("okButton"));
        if (!browser || !ok || paths.isEmpty())
            return false;
        const auto rowOf = [browser](const QString& path) {
            const QList<KRImageBrowserItem>& listed = browser->displayItems();
            for (qsizetype row = 0; row < listed.size(); ++row) {
                if (listed.at(row).path() == path)
                    return int(row);
            }
            return -1;
        };
        // The browser lists the folder off the interface thread.
        if (!waitFor([&] { return std::ranges::all_of(paths, [&](const QString& path) { return rowOf(path) >= 0; }); }))
            return false;
        QListView* view = browser->view();
        for (const QString& path : paths) {
            const QModelIndex index = view->model()->index(rowOf(path), 0);
            view->scrollTo(index);
            const QPoint at = view->visualRect(index).center();
            press(view->viewport(), at);
            release(view->viewport(), at);
            waitFor([] { return false; }, 50);
        }
        if (!waitFor([ok] { return ok->isEnabled(); }))
            return false;
        ok->click();
        return waitFor([photoWindow] { return !photoWindow->isVisible(); });
    }
    // The file panel over the main window, once it shows (the ID-photo edit page asks for its photos there).
    QFileDialog* photoPanel()
    {
        QFileDialog* panel = nullptr;
        // An earlier panel may stay, hidden, among the window's children.
        waitFor([&] {
            for (QFileDialog* shown : mWindow.findChildren<QFileDialog*>())
                panel = shown->isVisible() ? shown : panel;
            return panel != nullptr;
        });
        return panel && panel->isVisible() ? panel : nullptr;
    }
    // Saves the design being edited through the save panel as the named project beside the photo
    // folder; the project's path once it is written, else empty.
    QString saveDesignAs(const QString& fileName)
    {
        std::optional<bool> saved;
        KRApplicationManager::sharedManager().saveProject([&saved](bool written) { saved = written; });
        QFileDialog* panel = photoPanel();
        const QString project = QFileInfo(photoFolder()).absolutePath() + u'/' + fileName;
        if (!panel || !choosePanelPhotos(panel, {project}) || !waitFor([&saved] { return saved.has_value(); }) || !*saved)
            return QString();
        return project;
    }
    // Types the quoted names of photos of one folder into the panel and opens them.
    static bool choosePanelPhotos(QFileDialog* panel, const QStringList& paths)
    {
        auto* typedName = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!typedName || paths.isEmpty())
            return false;
        panel->setDirectory(QFileInfo(paths.first()).absolutePath());
        QStringList names;
        for (const QString& path : paths)
            names.append(paths.size() == 1 ? QFileInfo(path).fileName() : '"' + QFileInfo(path).fileName() + '"');
        typedName->setText(names.join(' '));
        if (panel->selectedFiles() != paths)
            return false;
        QMetaObject::invokeMethod(panel, "accept");
        return true;
    }
    // Clicks the bottom bar's Print button.
    bool pressPrint()
    {
        KRMultiLineTextButton* button = main().printButton();
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        const QPoint at = button->rect().center();
        press(button, at);
        release(button, at);
        return true;
    }
    // What the photo printer received for one Print: the printer's record of the job, the document
    // it kept and its pages as (width, height) in points; empty when no job arrived.
    struct Received
    {
        CupsFixture::JobAttributes job;
        QString file;
        QList<QSizeF> pages;
    };
    // Presses Print and waits for the printer to finish the job.
    Received printed()
    {
        const QList<Received> jobs = printedJobs(1);
        return jobs.isEmpty() ? Received{} : jobs.first();
    }
    // Presses Print and waits for the printer to finish that many jobs (a print of several pages
    // sends a job per page or per sheet); empty unless exactly that many arrived.
    QList<Received> printedJobs(int count)
    {
        const CupsFixture& cups = CupsFixture::shared();
        const QString queue = cups.photoQueue();
        const int before = int(cups.completedJobs(queue).size());
        const int filesBefore = int(cups.receivedFiles(queue).size());
        if (!pressPrint())
            return {};
        // The launch draws each job on the main thread: the loop runs until the printer has them.
        if (!waitFor([&] { return cups.receivedFiles(queue).size() >= filesBefore + count; }, 60000))
            return {};
        const auto jobs = cups.waitForCompletedJobs(queue, before + count);
        const QStringList files = cups.receivedFiles(queue);
        if (jobs.size() != before + count || files.size() != filesBefore + count)
            return {};
        QList<Received> received;
        for (int index = 0; index < count; ++index) {
            const QString& file = files.at(filesBefore + index);
            received.append({jobs.at(before + index), file, pageSizes(file)});
        }
        return received;
    }
    static QList<QSizeF> pageSizes(const QString& pdf)
    {
        QProcess info;
        info.start("pdfinfo", {"-f", "1", "-l", "999", pdf});
        info.waitForFinished();
        QList<QSizeF> sizes;
        static const QRegularExpression line(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
        for (auto match = line.globalMatch(QString::fromUtf8(info.readAllStandardOutput())); match.hasNext();) {
            const auto found = match.next();
            sizes.append(QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble()));
        }
        return sizes;
    }
    // One page of a received document drawn at that resolution; null when it cannot be drawn.
    static QImage renderedPage(const QString& pdf, int page, int dpi)
    {
        QTemporaryDir pictures;
        const QString stem = pictures.filePath(QStringLiteral("page"));
        QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                                       "-singlefile", "-png", pdf, stem});
        return QImage(stem + QStringLiteral(".png"));
    }
    // Types the keys (key, text) into the widget with the focus, pressed and released in turn.
    static void typeKeys(const QList<std::pair<int, QString>>& keys)
    {
        for (const auto& [key, text] : keys) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, Qt::NoModifier, text);
                if (QWidget* focused = QApplication::focusWidget())
                    QApplication::sendEvent(focused, &event);
            }
        }
    }
    static bool clickButton(QWidget* parent, const char* name)
    {
        auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();

private:
    static void press(QWidget* widget, const QPoint& at)
    {
        QWidget* target = widget->childAt(at) ? widget->childAt(at) : widget;
        const QPointF local = target->mapFrom(widget, QPointF(at));
        QMouseEvent event(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    static void release(QWidget* widget, const QPoint& at)
    {
        QWidget* target = widget->childAt(at) ? widget->childAt(at) : widget;
        const QPointF local = target->mapFrom(widget, QPointF(at));
        QMouseEvent event(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    const TestUserFolders mFolders;
    QTemporaryDir mHome;
    QByteArray mSavedHome;
    QByteArray mSavedDataHome;
    QByteArray mSavedDataDirs;
    KRMainWindow mWindow;
    std::unique_ptr<AppDelegate> mDelegate;
};
