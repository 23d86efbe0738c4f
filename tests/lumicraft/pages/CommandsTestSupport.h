#pragma once

// What the command, drag and selection-frame tests share: the undo fixture with the presenter
// stand-in installed (confirmations, chooser and trim sheet answered as scripted), free images
// of fresh files, and synthetic mouse events.

#include "UndoTestSupport.h"

#include "KRAdditionalImageObject.h"
#include "KREditSessionPresenterStandIn.h"
#include "analytics/KREditTracker.h"
#include "ViewEvent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

class CommandsFixture : public UndoFixture
{
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        KREditSessionPresenter::install(presenter);
        KREditTracker::tracker().resetAndStartTracking();
    }
    void TearDown() override
    {
        KREditSessionPresenter::install(nullptr);
        UndoFixture::TearDown();
    }

    // A free image showing a fresh file at printing frame (100, 100, 400, 300), on page when given.
    std::shared_ptr<KRAdditionalImageObject> freeImage(const std::shared_ptr<KRPage>& page = nullptr)
    {
        auto image = std::make_shared<KRAdditionalImageObject>(QRectF(0, 0, 400, 300), std::nullopt, 1.0);
        EXPECT_TRUE(image->setImageWithPath(freshImage(), false));
        image->setPrintingFrame(QRectF(100, 100, 400, 300));
        image->resizeWithPreviewScale(1.0);
        if (page)
            page->addObject(image);
        return image;
    }
    QString freshImage() { return writeImage(QStringLiteral("image%1.png").arg(++mImages), {40, 30}); }

    // A mouse event at a window location; drags carry their movement since the previous event.
    static ViewEvent mouse(ViewEvent::Type type, const QPointF& location, const QPointF& delta = QPointF())
    {
        ViewEvent event;
        event.type = type;
        event.locationInWindow = location;
        event.delta = delta;
        event.clickCount = 1;
        event.button = Qt::LeftButton;
        return event;
    }

    // Runs the main queue until a guarded edit may open a sheet again.
    static void waitPastEditGuard()
    {
        // Until the guard's timer has run (on a loaded machine that can be well past its interval).
        while (KRObjectOperation::sharedOperation().isEditing()) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }

    std::shared_ptr<KREditSessionPresenterStandIn> presenter = std::make_shared<KREditSessionPresenterStandIn>();

private:
    int mImages = 0;
};
