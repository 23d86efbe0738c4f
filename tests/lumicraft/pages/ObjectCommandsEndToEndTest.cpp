// A fixture design opened into a page shown in a host widget with a selection layer over it, edited
// with the widget's own mouse events: a move, a knob resize and a turn, each undone, and a
// confirmed deletion undone. The project saved afterwards holds the records as they were read.

#include "CommandsTestSupport.h"
#include "DesignFileSession.h"

#include "KREditOperation.h"
#include "KRSelectArea.h"
#include "KRTemplateMessage.h"
#include "KRTemplateProject.h"
#include "ViewHostWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The edit screen's part in these tests: one selection frame per selected object over the page
// (in the layer node, here the root), brought up to date after every edit.
class SelectionLayer : public RecordingOperationDelegate, public KREditOperationDelegate
{
public:
    SelectionLayer(std::shared_ptr<KREditView> layer, std::shared_ptr<KRPage> page)
        : layer(std::move(layer))
        , page(std::move(page))
    {
    }
    // The object under a press that a selection frame lets through.
    std::shared_ptr<KRObject> topObjectOfPoint(const QPointF& point) override
    {
        return page->topObjectAtPoint(page->convertPointFromView(point, nullptr));
    }
    void objectDidSelect(const std::shared_ptr<KRObject>& object) override
    {
        std::shared_ptr<KRSelectArea> area = areaOf(object);
        if (!area) {
            area = std::make_shared<KRSelectArea>(QRectF(), object);
            layer->addSubview(area);
        }
        area->updateView();
    }
    void objectDidDeselect(const std::shared_ptr<KRObject>& object) override
    {
        if (const std::shared_ptr<KRSelectArea> area = areaOf(object))
            area->removeFromSuperview();
    }
    void objectDidAllDeselect() override
    {
        for (const auto& area : areas())
            area->removeFromSuperview();
    }
    void objectDidUpdate() override
    {
        for (const auto& area : areas())
            area->updateView();
    }
    QList<std::shared_ptr<KRSelectArea>> areas() const
    {
        QList<std::shared_ptr<KRSelectArea>> found;
        for (const auto& view : layer->subviews()) {
            if (auto area = std::dynamic_pointer_cast<KRSelectArea>(view))
                found << area;
        }
        return found;
    }
    std::shared_ptr<KRSelectArea> areaOf(const std::shared_ptr<KRObject>& object) const
    {
        for (const auto& area : areas()) {
            if (area->targetObject() == object)
                return area;
        }
        return nullptr;
    }

    std::shared_ptr<KREditView> layer;
    std::shared_ptr<KRPage> page;
};

class ObjectCommandsEndToEndTest : public DesignFileSession<CommandsFixture>
{
protected:
    // Every text of a design's edited layout: content, centre, size and angle.
    static QStringList textRecords(const KRTemplateInfo& design)
    {
        QStringList records;
        if (design.editedPaperSize() && design.editedPaperSize()->messages()) {
            for (const auto& message : *design.editedPaperSize()->messages()) {
                records << QStringLiteral("%1 %2,%3 %4x%5 %6")
                               .arg(message->content().value_or(QString()))
                               .arg(message->center().x(), 0, 'f', 3)
                               .arg(message->center().y(), 0, 'f', 3)
                               .arg(message->size().width(), 0, 'f', 3)
                               .arg(message->size().height(), 0, 'f', 3)
                               .arg(message->angle(), 0, 'f', 3);
            }
        }
        records.sort();
        return records;
    }
    void send(QEvent::Type type, const QPointF& position)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, position, host.mapToGlobal(position), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&host, &event);
    }
    // A press, drags in steps to the end, the release there.
    void dragInHost(const QPointF& from, const QPointF& to, int steps = 4)
    {
        send(QEvent::MouseButtonPress, from);
        for (int step = 1; step <= steps; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / steps);
        send(QEvent::MouseButtonRelease, to);
    }
    void click(const QPointF& at)
    {
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
    }

    ViewHostWidget host;
};

}  // namespace

TEST_F(ObjectCommandsEndToEndTest, mouseEditsInTheHostAreUndoneAndTheSavedRecordsAreTheOpenedOnes)
{
    navigation->contentsObjectPath = zipped("Garden");
    navigation->paperSizeId = "A4";
    ASSERT_TRUE(KREditDataManager::sharedManager().loadSelectedTemplate());
    KRPageDataManager& pages = KRPageDataManager::sharedManager();
    pages.initTemplatePages();
    pages.selectTopPage();
    ASSERT_TRUE(pages.currentPageData());
    pages.currentPageData()->loadPageView();
    const auto page = operation().currentPage();
    ASSERT_TRUE(page);
    const QStringList read = textRecords(*pages.currentPageData()->templateInfo());

    auto root = std::make_shared<KREditView>(QRectF(QPointF(0, 0), page->frameSize()));
    root->addSubview(page);
    // The page's outline layer lies over its objects; the edit area sends presses past it.
    page->subviews().back()->setHidden(true);
    SelectionLayer selection(root, page);
    operation().setDelegate(&selection);
    KREditOperation::sharedOperation().setDelegate(&selection);
    host.resize(page->frameSize().toSize());
    host.setRootView(root);

    const std::shared_ptr<KRObject> text = page->textObjects().first();
    const QRectF start = text->frame();
    const QPointF centre = text->convertPointToView(text->bounds().center(), nullptr);
    click(centre);
    ASSERT_TRUE(text->isSelected());
    ASSERT_TRUE(selection.areaOf(text));

    // A move.
    dragInHost(centre, centre + QPointF(30, 20));
    EXPECT_NEAR(text->frame().x(), start.x() + 30, 1e-3);
    EXPECT_NEAR(text->frame().y(), start.y() + 20, 1e-3);
    ASSERT_EQ(undo().undoRecords().size(), 1);
    operation().undoEdit();
    EXPECT_EQ(text->frame(), start);

    // A resize by the bottom-right knob (drawing records the knobs).
    std::shared_ptr<KRSelectArea> area = selection.areaOf(text);
    ASSERT_EQ(selection.areas().size(), 1);
    host.grab();
    const QPointF knob = area->convertPointToView(area->selectAreaRect().bottomRight(), nullptr);
    dragInHost(knob, knob + QPointF(40, 30));
    EXPECT_NE(text->frame().size(), start.size());
    ASSERT_EQ(undo().undoRecords().size(), 1);
    operation().undoEdit();
    EXPECT_EQ(text->frame(), start);

    // A turn by the rotation knob, to the right of the centre.
    area = selection.areaOf(text);
    host.grab();
    const QPointF rotationKnob = area->convertPointToView(area->rotationKnobRect().center(), nullptr);
    dragInHost(rotationKnob, centre + QPointF(300, 0));
    EXPECT_NEAR(text->frameRotation(), 90, 1e-3);
    ASSERT_EQ(undo().undoRecords().size(), 1);
    operation().undoEdit();
    EXPECT_EQ(text->frameRotation(), 0);

    // A confirmed deletion.
    operation().select(text, false);
    presenter->confirmAnswer = true;
    ASSERT_TRUE(operation().removeSelectedObject(true));
    EXPECT_EQ(page->textObjects().size(), 1);
    EXPECT_TRUE(selection.areas().isEmpty());
    operation().undoEdit();
    EXPECT_EQ(page->textObjects().size(), 2);
    EXPECT_EQ(textRecords(*pages.currentPageData()->templateInfo()), read);

    KRTemplateProject saved(work.filePath("Edited.lcpx"));
    for (const auto& design : pages.allPageSaveTemplateData())
        saved.addTemplateInfo(design);
    ASSERT_TRUE(saved.save());
    KRTemplateProject reopened(work.filePath("Edited.lcpx"));
    ASSERT_TRUE(reopened.open());
    ASSERT_TRUE(reopened.templateInfoWithIndex(0));
    EXPECT_EQ(textRecords(*reopened.templateInfoWithIndex(0)), read);
    host.setRootView(nullptr);
    KREditOperation::sharedOperation().setDelegate(nullptr);
}
