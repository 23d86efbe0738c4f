// Every caption and choice of the edit page shown whole in the main window at its smallest size,
// with the private CUPS server's photo printer and the names of its papers: the print settings
// column of each kind of design, the disc pane with its tabs, the dedicated options.

#include "EditPageCupsFixture.h"

#include "KRBaseCollectionViewController.h"
#include "KREditMenuButton.h"
#include "KRObjectEditViewController.h"
#include "KRPrinterPopupButton.h"
#include "KRPrinterSettingView.h"
#include "KRUtil.h"
#include "PinnedFont.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>

namespace {

// Gathers the texts that do not fit into one string, so an empty string means everything shows
// whole and a failed comparison prints the very captions at fault. The measuring is done on the
// live widgets, with their own fonts and the room the style leaves for text, so the font, the
// window size and the layout must be settled first. The set-up fixes the first two; the test runs
// the main queue before it measures each design.
class EditPageLabelsTest : public EditPageCupsFixture
{
protected:
    void SetUp() override
    {
        // Set before the base set-up, so that widgets made from then on take this font and text
        // widths do not hang on the desktop's choice. The point size stays the application's own.
        QApplication::setFont(pinnedFont(QApplication::font().pointSizeF()));
        EditPageCupsFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the resize could run on a window that was not made.
        if (HasFatalFailure())
            return;
        window->resize(KRUtil::mainWindowMinSize().toSize());
    }

    // The texts cut under the column, joined by " | ": a label's, a pop-up's or a table column title's
    // text wider than the room it is given, or a widget reaching past the column's edges.
    static std::string cutTexts(QWidget* column)
    {
        QStringList cut;
        // True when any part of the widget lies beyond the column. mapTo needs the column to be an
        // ancestor, which holds for whatever findChildren returns.
        const auto outside = [column](QWidget* widget) {
            return !column->rect().contains(QRect(widget->mapTo(column, QPoint()), widget->size()));
        };
        for (QLabel* label : column->findChildren<QLabel*>()) {
            // isVisibleTo leaves out what is hidden inside the column, such as a pane not in use,
            // whether or not the column itself is on screen.
            if (!label->isVisibleTo(column) || label->text().isEmpty())
                continue;
            const QFontMetrics metrics = label->fontMetrics();
            const int room = label->contentsRect().width();
            bool fits = !outside(label);
            // A wrapped label must pass twice: a single word wider than the room cannot be broken
            // at a space, and the lines together must not need more height than the label has.
            // With 60 pixels of room, words of 40 and 70 fail on the second word, however tall the
            // label is.
            if (label->wordWrap()) {
                for (const QString& word : label->text().split(QLatin1Char(' ')))
                    fits = fits && metrics.horizontalAdvance(word) <= room;
                fits = fits && label->heightForWidth(label->width()) <= label->height();
            } else {
                fits = fits && metrics.horizontalAdvance(label->text()) <= room;
            }
            if (!fits)
                cut << label->text();
        }
        for (QComboBox* popup : column->findChildren<QComboBox*>()) {
            if (!popup->isVisibleTo(column) || popup->currentText().isEmpty())
                continue;
            // The style is asked for the text field alone, since the frame and the arrow take part
            // of the pop-up's width.
            QStyleOptionComboBox option;
            option.initFrom(popup);
            option.editable = false;
            const QRect field
                = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
            if (outside(popup) || popup->fontMetrics().horizontalAdvance(popup->currentText()) > field.width())
                cut << popup->currentText();
        }
        for (QHeaderView* header : column->findChildren<QHeaderView*>()) {
            if (!header->isVisibleTo(column))
                continue;
            for (int section = 0; section < header->count(); ++section) {
                const QString title = header->model()->headerData(section, header->orientation()).toString();
                QStyleOptionHeader option;
                option.initFrom(header);
                // initFrom gives the whole header's rectangle; one title has only its own
                // section's width. Only sizes are compared, so the origin can stay at zero.
                option.rect = QRect(0, 0, header->sectionSize(section), header->height());
                const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
                const QFontMetrics metrics = header->fontMetrics();
                bool fits = true;
                // Wrapping titles follow the same two checks as wrapped labels: each word by
                // width, then the wrapped block by height.
                if (header->defaultAlignment() & Qt::TextWordWrap) {
                    for (const QString& word : title.split(QLatin1Char(' ')))
                        fits = fits && metrics.horizontalAdvance(word) <= room.width();
                    fits = fits && metrics.boundingRect(room, Qt::TextWordWrap, title).height() <= room.height();
                } else {
                    fits = metrics.horizontalAdvance(title) <= room.width();
                }
                if (!fits)
                    cut << title;
            }
        }
        return cut.join(QStringLiteral(" | ")).toStdString();
    }

    // The tab titles of the shown inspector wider than their tabs (11 points, a little space on
    // either side), joined by " | ".
    static std::string cutTabTitles(const KRObjectEditViewController& inspector)
    {
        const KRCollectionView* strip = inspector.tabCollection()->collectionView();
        QFont font = strip->font();
        font.setPointSizeF(11);
        QStringList cut;
        for (const auto& tab : inspector.tabCollection()->content()) {
            // The 4 pixels are the space for both sides together: in a tab 60 wide a title of 56
            // passes and one of 57 is reported.
            if (QFontMetrics(font).horizontalAdvance(tab->title) + 4 > strip->gridSize().width())
                cut << tab->title;
        }
        return cut.join(QStringLiteral(" | ")).toStdString();
    }
};

}  // namespace

TEST_F(EditPageLabelsTest, everyCaptionAndChoiceShowsWholeAtTheSmallestWindow)
{
    struct Case
    {
        const char* function;
        KREditMode mode;
        KREditPageViewController::EditMenuTag pane;  // an inspector opened by this edit-menu button, or 0
    };
    using enum KREditMode;
    const QList<Case> cases = {
        {"LA", layout, {}},
        {"DL", discLabel, KREditPageViewController::TagDisc},
        {"IC", idCard, KREditPageViewController::TagCard},
        {"PA", postcardAddress, {}},
    };
    for (const Case& screen : cases) {
        SCOPED_TRACE(screen.function);
        loadDesign(writeDesign(QLatin1String(screen.function), QLatin1String(screen.function), 1));
        // The mode is set after the design is loaded and before the page is shown, so the page
        // opens in it.
        session().setEditMode(screen.mode);
        KREditPageViewController* page = showEditPage();
        ASSERT_TRUE(page);
        if (screen.pane != 0)
            page->editManuButtonDidClick(page->editMenuButton(screen.pane));
        runMainQueue();

        EXPECT_EQ(cutTexts(page->printerSettingHost()), "");
        // The tooltip must give the chosen printer's name in full, the same text as the pop-up.
        EXPECT_EQ(page->printerSettingView()->printerPopUp()->toolTip(),
                  page->printerSettingView()->printerPopUp()->currentText());
        EXPECT_EQ(cutTexts(page->dedicatedOptionView()), "");
        // The inspector is measured only where the case opened one by its button.
        if (screen.pane != 0) {
            EXPECT_EQ(cutTexts(page->objectEditView()), "");
            EXPECT_EQ(cutTabTitles(*page->objectEditViewController()), "");
        }
        host->leaveEditPage();
    }
}
