#pragma once

// The edit page in the program's main window, for tests, pictures and the benchmark: the
// application manager as the installed shell with the main menu, the program's edit page with the
// object operations and the session's sheets and alerts as the program installs them, a printer
// that answers an A4 sheet, and designs written as template folders.

#include "KRApplicationManager.h"
#include "KRCardEditInfo.h"
#include "KREditDataManager.h"
#include "KREditInfo.h"
#include "KREditPageServices.h"
#include "KREditPageViewController.h"
#include "KREditSessionInspectorOperations.h"
#include "KREditSessionObjectContext.h"
#include "KRMainMenu.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRMenu.h"
#include "KRMenuItem.h"
#include "KRNavigationManager.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoManager.h"
#include "KRPrinterServicesStandIn.h"
#include "KRProjectInfo.h"
#include "KRSheetEditSessionPresenter.h"
#include "KRTemplatePaperSizeObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

namespace EditPageDesigns {

// A design folder "<folder>/<name>" of the function ("LA", "IC", "PB" ...): one A4 layout with
// frames photo frames side by side and one text "Hello". Empty when it cannot be written.
inline QString writeDesign(const QString& folder, const QString& name, const QString& function, int frames,
                           qint64 orientation = 0)
{
    QJsonArray imageFrames;
    for (int frame = 1; frame <= frames; ++frame) {
        const int column = (frame - 1) % 3;
        const int row = (frame - 1) / 3;
        imageFrames.append(QJsonObject{
            {"topleft", QJsonArray{120 + column * 920, 400 + row * 1500}}, {"size", QJsonArray{880, 1300}}, {"index", frame}});
    }
    const QJsonObject text{{"content", "Hello"},
                           {"type", "textframe"},
                           {"center", QJsonArray{0, -1500}},
                           {"size", QJsonArray{1600, 400}},
                           {"angle", 0},
                           {"scale", 1},
                           {"zindex", 10}};
    const QJsonObject layout{{"paperSizeId", "A4"},
                             {"size", QJsonArray{2976, 4209}},
                             {"orientation", orientation},
                             {"imageFrames", imageFrames},
                             {"messages", QJsonArray{text}}};
    const QJsonObject info{
        {"version", 3}, {"id", name}, {"function", function}, {"borderType", 0}, {"paperSizeList", QJsonArray{layout}}};
    const QString design = folder + QLatin1Char('/') + name;
    QDir().mkpath(design);
    QFile file(design + QStringLiteral("/_info.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(info).toJson()) < 0)
        return {};
    return design;
}

// count photos "photo<i>.<format>" of the size in the folder, each of its own colour.
inline QStringList writePhotos(const QString& folder, int count, const QSize& size = QSize(40, 30), const char* format = "png")
{
    QStringList paths;
    for (int index = 0; index < count; ++index) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((index * 40) % 360, 160, 220));
        const QString path = QStringLiteral("%1/photo%2.%3").arg(folder).arg(index).arg(QLatin1String(format));
        if (image.save(path))
            paths << path;
    }
    return paths;
}

// The design loaded in its edit mode: as a template for one page, as a project of count pages of
// it otherwise (the edit page builds its pages from either). The page list holds the pages at once,
// the page at currentIndex current. False when the design cannot be read.
inline bool loadDesign(const QString& folder, int count = 1, qint64 currentIndex = 0)
{
    const auto record = KRTemplateInfo::initWithDirectoryPath(folder);
    if (!record || !record->changeEditSize(QStringLiteral("A4")))
        return false;
    KREditDataManager& session = KREditDataManager::sharedManager();
    KRRecordList<KRTemplateInfo> records;
    QList<std::shared_ptr<KRPageData>> list;
    for (int page = 0; page < count; ++page) {
        records.append(page == 0 ? record : record->clone());
        list.append(KRPageData::initWithTemplateInfo(records.last()));
    }
    session.loadedProject()->setTemplates(records);
    if (count > 1)
        session.loadedProject()->setBaseTemplate(record->clone());
    session.setLoadType(count == 1 ? KREditDataManager::loadTypeTemplate : KREditDataManager::loadTypeProject);
    session.updateEditMode();
    KRPageDataManager::sharedManager().setPageDataList(list);
    KRPageDataManager::sharedManager().changeCurrentPageWithIndex(currentIndex);
    return true;
}

// The loaded card design edited on both sides.
inline void editBothCardSides()
{
    auto card = std::make_shared<KRCardEditInfo>();
    card->setEditMode(KRCardEditInfo::EditMode::twoSides);
    auto edit = std::make_shared<KREditInfo>();
    edit->setCardEditInfo(card);
    auto info = std::make_shared<KRProjectInfo>();
    info->setEditInfo(edit);
    KREditDataManager::sharedManager().setProjectInfo(info);
}

}  // namespace EditPageDesigns

class EditPageHost
{
public:
    EditPageHost()
    {
        KRApplicationManager::installShared();
        KRPhotoManager::installShared();
        KREditPageServices::install();
        KRPrinterPaperGeometry& geometry = printer->paperGeometry;
        geometry.applicationPaperRect = KRPaperEdges{0, 0, 2976, 4209};
        geometry.applicationPageRect = geometry.applicationPaperRect;
        geometry.drawImagePaperRect = geometry.applicationPaperRect;
        geometry.pageMarginRect = KRPaperEdges{0, 0, 0, 0};
        KRPrinterServices::install(printer);
        KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
        KRObjectOperation::installServices();
        KREditSessionPresenter::install(std::make_shared<KRSheetEditSessionPresenter>());
        KRInspectorOperations::install(std::make_shared<KREditSessionInspectorOperations>());
        window = std::make_unique<KRMainWindow>();
        menu = KRMainMenu::build(window->menuBar(), [](KRMenuItem* item) {
            KRKeyEvent event;
            event.setType(unsigned(item->keyType()));
            KRApplicationManager::sharedManager().menuItemEvent(event);
        });
        KRMenu::setMainMenu(menu.get());
        manager().setMainWindow(window.get());
        manager().setUpMainWindow(window.get());
        window->resize(1440, 900);
        window->show();
    }
    ~EditPageHost()
    {
        KRMenu::setMainMenu(nullptr);
        menu.reset();
        window.reset();
        runMainQueue();
        KRInspectorOperations::install(nullptr);
        KREditSessionPresenter::install(nullptr);
        KRObjectEditServices::install(nullptr);
        KRObjectServices::install(nullptr);
        KRObjectContext::install(nullptr);
        KRPrinterServices::install(nullptr);
        KRPhotoListServices::install(nullptr);
        KRApplicationShell::install(nullptr);
    }
    EditPageHost(const EditPageHost&) = delete;
    EditPageHost& operator=(const EditPageHost&) = delete;

    static KRApplicationManager& manager() { return KRApplicationManager::sharedManager(); }
    KRMainViewController& main() const { return *manager().mainViewController(); }
    KREditPageViewController* editPage() const
    {
        return qobject_cast<KREditPageViewController*>(main().currentPageViewController());
    }
    // The edit page shown in the main window, its entry set-up run.
    KREditPageViewController* showEditPage()
    {
        main().goEditPage();
        runMainQueue();
        // A project's pages are built on a pool thread behind the loading sheet.
        QElapsedTimer waited;
        waited.start();
        while (editPage() && editPage()->loadingWindowController() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        runMainQueue();
        return editPage();
    }
    // Back to the design page with the session cleared, as before the next design.
    void leaveEditPage() const
    {
        main().goDesignSelectionPage();
        runMainQueue();
        KREditDataManager::sharedManager().reset();
        KRPageDataManager::sharedManager().reset();
    }
    // A press at a point of a widget of the window, moves in steps to the end and the release there,
    // as the window system delivers a click (no steps) or a drag: the press gives the keyboard focus
    // to the widget under it that takes focus by click, and it and the rest go to the topmost widget
    // under the press (under the pointer once that one has gone); then the main queue's turns.
    void mouseDrag(QWidget* from, const QPointF& start, const QPointF& end, int steps = 0) const
    {
        const auto widgetAt = [&](const QPointF& at) {
            QWidget* under = window->childAt(from->mapTo(window.get(), at.toPoint()));
            return under ? under : window.get();
        };
        QPointer<QWidget> target = widgetAt(start);
        const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
            if (!target)
                target = widgetAt(at);
            const QPointF local = target->mapFrom(window.get(), from->mapTo(window.get(), at));
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        };
        giveClickFocus(target);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int step = 1; step <= steps; ++step)
            send(QEvent::MouseMove, start + (end - start) * (double(step) / steps), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::NoButton);
        runMainQueue();
    }
    // What the application does for a press from the window system (and not for one sent): the
    // nearest enabled widget from the pressed one up that takes focus by click gets it.
    static void giveClickFocus(QWidget* pressed)
    {
        for (QWidget* widget = pressed; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus)) {
                widget->setFocus(Qt::MouseFocusReason);
                return;
            }
        }
    }
    static void runMainQueue()
    {
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::shared_ptr<KRPrinterServicesStandIn> printer = std::make_shared<KRPrinterServicesStandIn>();
    std::unique_ptr<KRMainWindow> window;
    std::unique_ptr<KRMenu> menu;
};
