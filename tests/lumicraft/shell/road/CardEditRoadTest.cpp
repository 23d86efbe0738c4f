// A new user's edits on cards: on a greeting card, the Text button, a frame dragged on the postcard,
// words typed into it and a click beside the page: the text stands where it stood while it was
// typed, on the page and on paper, whether or not its frame is as tall as a line. On an ID card, the
// inspectors' tab titles at the window's first, a large and its smallest size.

#include "RoadTest.h"

#include "KRBaseCollectionViewController.h"
#include "KRAddNewObjectView.h"
#include "KREditAreaViewController.h"
#include "KREditManuTabCollectionViewItem.h"
#include "KREditMenuButton.h"
#include "KREditingTextView.h"
#include "KRObjectEditViewController.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRTextEditView.h"
#include "KRTextObject.h"
#include "KRUnits.h"
#include "KRUtil.h"

#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// A frame's place on the postcard, millimetres from its top-left corner.
struct FrameOnCard
{
    const char* name;
    QRectF millimetres;
};

// The rows of a picture's area that hold ink, as (first, last); (-1, -1) for none. A pixel is ink
// when it is near black, and, with a baseline of the same size, not already so there; a row that is
// ink from side to side is a line drawn around the frame, not text.
std::pair<int, int> inkRows(const QImage& picture, const QRect& area, const QImage& baseline = QImage())
{
    const auto isInk = [](QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 100; };
    std::pair<int, int> rows(-1, -1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int inked = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            inked += isInk(picture.pixel(x, y)) && (baseline.isNull() || !isInk(baseline.pixel(x, y))) ? 1 : 0;
        if (inked > 0 && inked < area.width() * 9 / 10) {
            rows.first = rows.first < 0 ? y : rows.first;
            rows.second = y;
        }
    }
    return rows;
}

class CardEditRoad : public RoadTest
{
protected:
    // A shipped greeting card opened on postcard paper, as far as its edit page; its photo frame's
    // photo window closed unanswered.
    KREditPageViewController* openCardOnPostcard()
    {
        if (!road->choosePurpose("CA_CARD"))
            return nullptr;
        auto* designs = road->settledDesignPage();
        KRButton* next = road->nextButton();
        if (!designs || !next || !MainWindowRoad::clickItem(designs->collectionViewController(), 0)
            || !waitFor([&] { return next->isEnabled(); }))
            return nullptr;
        next->click();
        QDialog* sheet = road->paperSheet();
        if (!sheet || !MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPaper(sheet, "Postcard"))
            || !MainWindowRoad::clickButton(sheet, "firstSelectButton"))
            return nullptr;
        KREditPageViewController* edit = road->shownEditPage();
        return edit && road->dismissPhotoWindow() ? edit : nullptr;
    }
    // A blank ID card on the first paper the sheet lists, as far as its edit page.
    KREditPageViewController* openBlankIdCard()
    {
        QDialog* sheet = road->choosePurpose("IC_CARD") ? road->paperSheet() : nullptr;
        const QStringList papers = sheet ? MainWindowRoad::listedPapers(sheet) : QStringList();
        if (papers.isEmpty() || !MainWindowRoad::choosePaper(sheet, papers.first())
            || !MainWindowRoad::clickButton(sheet, "secondSelectButton"))
            return nullptr;
        KREditPageViewController* edit = road->shownEditPage();
        return edit && road->dismissPhotoWindow() ? edit : nullptr;
    }
    static void sendMouse(QWidget* widget, QEvent::Type type, const QPointF& at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void click(QWidget* widget, const QPointF& at)
    {
        sendMouse(widget, QEvent::MouseButtonPress, at);
        sendMouse(widget, QEvent::MouseButtonRelease, at);
    }
    // The point of the canvas host at millimetres from the page's top-left corner.
    static QPointF hostPoint(const KRPage& page, const QPointF& millimetres)
    {
        const QPointF printUnits(KRUnits::printUnitsFromMillimetres(millimetres.x()),
                                 KRUnits::printUnitsFromMillimetres(millimetres.y()));
        return page.convertPointToView(printUnits * page.previewScale(), nullptr);
    }
    // Presses the edit menu's Text button and drags the frame over the page; answers the editor
    // that opens on it.
    static KREditingTextView* drawTextFrame(KREditPageViewController* edit, const QRectF& millimetres)
    {
        // The editor of a frame drawn while the last editor's opening still guards against a second
        // request would never open: a user's next frame always comes later than that.
        if (!waitFor([] { return !KRObjectOperation::sharedOperation().isEditing(); }))
            return nullptr;
        KREditMenuButton* textButton = nullptr;
        for (KREditMenuButton* button : edit->findChildren<KREditMenuButton*>())
            textButton = button->localizable() == QLatin1String("edit_menu_text") && button->isVisible() ? button : textButton;
        if (!textButton)
            return nullptr;
        click(textButton, QRectF(textButton->rect()).center());
        KREditAreaViewController* canvas = edit->editAreaViewController();
        if (!waitFor([canvas] { return !canvas->addNewObjectView()->isHidden(); }))
            return nullptr;
        const std::shared_ptr<KRPage> page = canvas->currentPage();
        // The canvas lays the page out again as the inspector column closes.
        QRectF shownPage;
        waitFor([&] {
            const QRectF now = page->convertRectToView(page->bounds(), nullptr);
            return std::exchange(shownPage, now) == now;
        });
        const QPointF from = hostPoint(*page, millimetres.topLeft());
        const QPointF to = hostPoint(*page, millimetres.bottomRight());
        sendMouse(canvas->canvasHost(), QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 4; ++step)
            sendMouse(canvas->canvasHost(), QEvent::MouseMove, from + (to - from) * step / 4.0);
        sendMouse(canvas->canvasHost(), QEvent::MouseButtonRelease, to);
        if (!waitFor([canvas] { return canvas->textEditView()->isVisible() && canvas->textEditView()->textView(); }))
            return nullptr;
        return canvas->textEditView()->textView();
    }
};

}  // namespace

// Two frames near the card's foot, at the default 20 points: one lower than a line of text, one
// taller. The words stand in each frame as they stood while typed; the page and the paper cut the
// low frame's text alike, at the frame's foot.
TEST_F(CardEditRoad, typedTextStaysWhereItWasTypedOnThePageAndOnPaper)
{
    KREditPageViewController* edit = openCardOnPostcard();
    ASSERT_NE(edit, nullptr);
    KREditAreaViewController* canvas = edit->editAreaViewController();
    const QImage blank = canvas->grab().toImage();

    const FrameOnCard frames[]
        = {{"a frame lower than a line", QRectF(28, 134.5, 32, 8)}, {"a frame taller than a line", QRectF(66, 130, 28, 12.5)}};
    struct Typed
    {
        QRect area;                    // where the words stand on the canvas
        std::pair<int, int> inEditor;  // their ink rows while typed
        double millimetresPerPixel = 0.0;
    };
    QList<Typed> typed;
    for (const FrameOnCard& frame : frames) {
        SCOPED_TRACE(frame.name);
        KREditingTextView* editor = drawTextFrame(edit, frame.millimetres);
        ASSERT_NE(editor, nullptr);
        // Typed into the editor, which has the focus in the active window.
        QApplication::setActiveWindow(&road->window());
        ASSERT_TRUE(waitFor([editor] { return editor->hasFocus(); }));
        for (const char* letter : {"T", "r", "i", "p"}) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, 0, Qt::NoModifier, QString::fromLatin1(letter));
                QApplication::sendEvent(editor, &key);
            }
            // The program runs on between a user's keys.
            QApplication::processEvents();
        }
        ASSERT_EQ(editor->toPlainText(), QStringLiteral("Trip"));
        // The text engine keeps the cursor in view as it moves (typing, arrows, the view shown).
        editor->ensureCursorVisible();
        QApplication::processEvents();
        QApplication::processEvents();
        const QRect box(editor->mapTo(canvas, QPoint(0, 0)), editor->size());
        // The words, left of the cursor.
        const QRect text(box.left() + 3, box.top(), editor->cursorRect().left() - 5, box.height());
        const QImage typing = canvas->grab().toImage();
        typed.append(
            {text, inkRows(typing, text),
             KRUnits::millimetresFromPrintUnits(canvas->textEditView()->object()->printingFrame().height()) / box.height()});
        ASSERT_GE(typed.last().inEditor.first, 0) << "the words show while typed";
    }
    // A click beside the page ends the typing.
    click(canvas->textEditView(), QPointF(2, 2));
    ASSERT_FALSE(canvas->textEditView()->isVisible());
    QApplication::processEvents();
    const QImage shown = canvas->grab().toImage();
    const QString picture = QDir::temp().filePath("text-road.png");
    shown.save(picture);

    const MainWindowRoad::Received received = road->printed();
    ASSERT_EQ(received.pages.size(), 1);
    constexpr int dpi = 300;
    const QImage paper = MainWindowRoad::renderedPage(received.file, 1, dpi);
    ASSERT_FALSE(paper.isNull());
    const double pixelsPerMillimetre = dpi / 25.4;

    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(frames[index].name);
        const Typed& words = typed.at(index);
        const std::pair<int, int> onPage = inkRows(shown, words.area, blank);
        EXPECT_NEAR(onPage.first, words.inEditor.first, 1.5) << "see " << picture.toStdString();
        EXPECT_NEAR(onPage.second, words.inEditor.second, 1.5) << "see " << picture.toStdString();

        // On paper, around where the frame lies: the ink is as tall as the words were while typed.
        const QRectF frame = frames[index].millimetres;
        const double wordsWidth = words.area.width() * words.millimetresPerPixel;
        const QRect onPaper = QRectF(QPointF(frame.left() + 1, frame.top() - 3) * pixelsPerMillimetre,
                                     QPointF(frame.left() + wordsWidth, frame.bottom() + 3) * pixelsPerMillimetre)
                                  .toRect();
        const std::pair<int, int> printed = inkRows(paper, onPaper);
        ASSERT_GE(printed.first, 0) << "the words are printed";
        const double typedHeight = (words.inEditor.second - words.inEditor.first + 1) * words.millimetresPerPixel;
        EXPECT_NEAR((printed.second - printed.first + 1) / pixelsPerMillimetre, typedHeight, 0.5)
            << "printed " << printed.first / pixelsPerMillimetre << " to " << printed.second / pixelsPerMillimetre << " mm";
    }
}
// The stamp, background and card inspectors of an ID card: at the window's first size, at a large
// one and at its smallest every tab shows its title whole.
TEST_F(CardEditRoad, inspectorTabsShowTheirTitlesWhole)
{
    KREditPageViewController* edit = openBlankIdCard();
    ASSERT_NE(edit, nullptr);
    for (const QSize& size : {road->window().size(), QSize(1600, 1000), KRUtil::mainWindowMinSize().toSize()}) {
        road->window().resize(size);
        QApplication::processEvents();
        for (const auto tag :
             {KREditPageViewController::TagStamp, KREditPageViewController::TagBackground, KREditPageViewController::TagCard}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, button %3").arg(size.width()).arg(size.height()).arg(tag).toStdString());
            KREditMenuButton* button = edit->editMenuButton(tag);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isVisible() && button->isEnabled());
            click(button, QRectF(button->rect()).center());
            KRBaseCollectionViewController* tabs = edit->objectEditViewController()->tabCollection();
            ASSERT_TRUE(waitFor([&] { return !tabs->content().isEmpty() && tabs->selectionIndexes() == QList<int>{0}; }));
            QApplication::processEvents();
            KRCollectionView* strip = tabs->collectionView();
            const QString picture
                = QDir::temp().filePath(QStringLiteral("tabs-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(tag));
            strip->grab().save(picture);
            for (int index = 0; index < tabs->content().size(); ++index) {
                const QString title = tabs->content().at(index)->title;
                const int width = strip->visualRect(strip->model()->index(index, 0)).width();
                const QString shown = KREditManuTabCollectionViewItem::shownTitle(title, strip->font(), width).text;
                EXPECT_EQ(shown.toStdString(), title.toStdString()) << "see " << picture.toStdString();
            }
        }
    }
}
