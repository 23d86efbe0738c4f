// A fixture design opened into a page: its two texts selected, moved and deleted through the
// object operations, both steps undone and the move redone; the project saved and opened again
// holds the records as they stood after the redo.

#include "UndoTestSupport.h"
#include "DesignFileSession.h"

#include "KRTemplateMessage.h"
#include "KRTemplateProject.h"

#include <gtest/gtest.h>

namespace {

class UndoEndToEndTest : public DesignFileSession<UndoFixture>
{
protected:
    // The stored centres of the texts of a design's edited layout, by content.
    static QMap<QString, QPointF> textCentres(const KRTemplateInfo& design)
    {
        QMap<QString, QPointF> centres;
        if (design.editedPaperSize() && design.editedPaperSize()->messages()) {
            for (const auto& message : *design.editedPaperSize()->messages())
                centres.insert(message->content().value_or(QString()), message->center());
        }
        return centres;
    }
};

}  // namespace

TEST_F(UndoEndToEndTest, editsUndoneAndRedoneAreWhatTheSavedProjectHolds)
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
    const QList<std::shared_ptr<KRObject>> texts = page->textObjects();
    ASSERT_EQ(texts.size(), 2);
    const QMap<QString, QPointF> read = textCentres(*pages.currentPageData()->templateInfo());
    ASSERT_EQ(read.value("Garden"), QPointF(0, 1200));

    ASSERT_TRUE(operation().select(texts.at(0), false));
    ASSERT_TRUE(operation().select(texts.at(1), true));
    // Scale 1.0 (the page has no edit area around it): one view point is one print unit.
    ASSERT_EQ(page->previewScale(), 1.0);
    operation().editObject(KRObjectOperation::editKindMove, [] {
        operation().enumerateSelectObjectsUsingBlock([](const std::shared_ptr<KRObject>& object, bool&) {
            object->moveWithPoint(object->frame().topLeft() + QPointF(30, 20));
        });
        return qint64(KRObjectOperation::editResultCommit);
    });
    operation().editObject(KRObjectOperation::editKindDeletion, [&] {
        const auto selection = operation().selectedObjects();
        undo().reserveUndoRecordChangeType(KRUndoRecordType::remove, selection);
        for (const auto& object : selection) {
            page->removeWithObject(object);
            operation().deselect(object);
        }
        return qint64(KRObjectOperation::editResultCommit);
    });
    ASSERT_TRUE(page->textObjects().isEmpty());

    operation().undoEdit();  // the deletion
    operation().undoEdit();  // the move
    EXPECT_EQ(textCentres(*pages.currentPageData()->templateInfo()), read);
    operation().redoEdit();  // the move again
    EXPECT_EQ(page->textObjects().size(), 2);
    EXPECT_EQ(operation().selectedObjects().size(), 2);

    KRTemplateProject saved(work.filePath("Edited.lcpx"));
    for (const auto& design : pages.allPageSaveTemplateData())
        saved.addTemplateInfo(design);
    ASSERT_TRUE(saved.save());
    KRTemplateProject reopened(work.filePath("Edited.lcpx"));
    ASSERT_TRUE(reopened.open());
    ASSERT_TRUE(reopened.templateInfoWithIndex(0));
    const QMap<QString, QPointF> written = textCentres(*reopened.templateInfoWithIndex(0));
    ASSERT_EQ(written.keys(), read.keys());
    for (auto text = read.cbegin(); text != read.cend(); ++text) {
        EXPECT_NEAR(written.value(text.key()).x(), text.value().x() + 30, 1e-3) << qPrintable(text.key());
        EXPECT_NEAR(written.value(text.key()).y(), text.value().y() + 20, 1e-3) << qPrintable(text.key());
    }
}
