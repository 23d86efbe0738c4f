#pragma once

// What the edit area's tests share: the object-command fixture (real pages, objects, object
// operations and undo, the presenter stand-in), fresh user folders for the settings, alerts
// answered without a screen, the application shell stand-in, and an edit area showing a
// 2000 x 3000 page, driven with the canvas host's own mouse events.

#include "../pages/CommandsTestSupport.h"

#include "KRAlertController.h"
#include "KRApplicationShellStandIn.h"
#include "KRConfig.h"
#include "KREditAreaViewController.h"
#include "KRSettings.h"
#include "ScriptedAlertPresenter.h"
#include "TestUserFolders.h"
#include "ViewHostWidget.h"
#include "WaitFor.h"

#include <QApplication>
#include <QMouseEvent>

// Records the edit area's notices in order: "select", "update", "status 0"/"status 1", "action N".
class RecordingEditAreaDelegate : public KREditAreaViewControllerDelegate
{
public:
    void editAreaDidChangeSelect() override { log << QStringLiteral("select"); }
    void editAreaDidUpdate() override { log << QStringLiteral("update"); }
    void editAreaDidChangeStatus(bool enabled) override { log << QStringLiteral("status %1").arg(int(enabled)); }
    void informationViewDidButtonAction(quint64 action) override { log << QStringLiteral("action %1").arg(action); }

    QStringList log;
};

class EditAreaFixture : public CommandsFixture
{
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        KRAlertPresenter::install(alerts);
        KRApplicationShell::install(shell);
    }
    void TearDown() override
    {
        // A delayed alert still on its way would outlive this test's presenter and reach whatever
        // runs next in the same program; each test waits for its own.
        EXPECT_FALSE(KRAlertController::isAlertSyncShowing()) << "an alert is still on its way";
        waitFor([] { return !KRAlertController::isAlertSyncShowing(); });
        canvas.reset();
        KRApplicationShell::install(nullptr);
        KRAlertPresenter::install(nullptr);
        CommandsFixture::TearDown();
    }

    // Stores the settings the edit area reads: grid width (millimetres) and rulers.
    static void storeSettings(double gridLineWidth, bool showRuler = false)
    {
        auto settings = KRConfig::settings();
        settings->setGridLineWidth(gridLineWidth);
        settings->setIsShowRuler(showRuler);
        KRConfig::setSettings(settings);
    }

    // A shown 800 x 600 edit area with the delegate, showing a one-page list's page of record
    // (design() when none) at display scale 1, rulers and grid set from the page.
    void openCanvas(const std::shared_ptr<KRTemplateInfo>& record = nullptr)
    {
        canvas = std::make_unique<KREditAreaViewController>();
        canvas->setDelegate(&notices);
        canvas->resize(800, 600);
        canvas->show();
        entry = KRPageData::initWithTemplateInfo(record ? record : design());
        KRPageDataManager::sharedManager().setPageDataList({entry});
        KRPageDataManager::sharedManager().selectTopPage();
        photoList->initMapplingWithPageDataList({QStringList()});
        canvas->replacePageWith(entry);
        canvas->setDisplayScale(1.0);
        canvas->updateRulerAndGridWithPageFrame(page()->frame(), page()->previewScale());
        QApplication::processEvents();
    }
    std::shared_ptr<KRPage> page() const { return canvas->currentPage(); }
    // A plain object at the printing frame, on the shown page at its preview scale.
    std::shared_ptr<PrintableObject> placedOnPage(const QRectF& printingFrame) const
    {
        auto object = placed(printingFrame);
        object->resizeWithPreviewScale(page()->previewScale());
        page()->addObject(object);
        return object;
    }

    // A page point (view points of the page) in the canvas host's coordinates.
    QPointF hostPoint(const QPointF& pagePoint) const { return page()->convertPointToView(pagePoint, nullptr); }
    // The host point of a print-unit point of the page.
    QPointF hostPointOfPrintPoint(const QPointF& printPoint) const { return hostPoint(printPoint * page()->previewScale()); }

    void send(QEvent::Type type, const QPointF& position, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        if (type == QEvent::MouseButtonRelease)
            buttons = Qt::NoButton;
        QWidget* host = canvas->canvasHost();
        QMouseEvent event(type, position, host->mapToGlobal(position), button, buttons, modifiers);
        QApplication::sendEvent(host, &event);
    }
    void click(const QPointF& position)
    {
        send(QEvent::MouseButtonPress, position);
        send(QEvent::MouseButtonRelease, position);
    }
    // A press, drags in steps to the end, the release there.
    void drag(const QPointF& from, const QPointF& to, int steps = 4)
    {
        send(QEvent::MouseButtonPress, from);
        for (int step = 1; step <= steps; ++step)
            send(QEvent::MouseMove, from + (to - from) * (double(step) / steps));
        send(QEvent::MouseButtonRelease, to);
    }

    TestUserFolders folders;
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    RecordingEditAreaDelegate notices;
    std::shared_ptr<KRPageData> entry;
    std::unique_ptr<KREditAreaViewController> canvas;
};
