/*
 * Builds the row of edit-menu buttons, sets their visibility, enabled and selected states, and
 * carries out their clicks. The buttons are kept in one list and found again by tag, so
 * makeMenuRow has to run before the methods that show, connect or update them. Clicks go to the
 * page's slot, and editManuButtonDidClick here does the work by calling back into the page and its
 * canvas. The page holds the state: edit mode, current record, shown inspector and whether the
 * canvas is enabled are read afresh on each update.
 */
#include "KREditPageMenuButtons.h"

#include "KRApplicationShell.h"
#include "KREditDataManager.h"
#include "KREditMenuButton.h"
#include "KREditPageViewController.h"
#include "KRFilePanels.h"
#include "KRObjectEditViewController.h"
#include "KRPageData.h"
#include "KRSelectShapeViewController.h"
#include "KRTemplateInfo.h"
#include "KRUtil.h"

#include <QHBoxLayout>

#include <algorithm>

using Tag = KREditPageViewController::EditMenuTag;

KREditPageMenuButtons::KREditPageMenuButtons(KREditPageViewController& page, const KREditPageManagers& managers)
    : mPage(page)
    , mManagers(managers)
{
}

// The button starts as a child of the page and moves to the widget whose layout it joins, so Qt's
// widget tree owns it and the list only points to it. Tag and title are set before awakeFromNib
// runs.
KREditMenuButton* KREditPageMenuButtons::makeEditMenuButton(uint tag, const char* titleKey)
{
    auto* button = new KREditMenuButton(&mPage);
    button->setButtonTag(tag);
    button->setLocalizable(QLatin1String(titleKey));
    button->awakeFromNib();
    mEditMenuButtons.append(button);
    return button;
}

namespace {
// A group of dedicated options is kDedicatedGroupWidth wide, wider where its titles need more.
int dedicatedGroupWidth(const QWidget* group)
{
    return std::max(KREditPageViewController::kDedicatedGroupWidth, group->minimumSizeHint().width());
}
}  // namespace

// The returned layout has no parent yet; the caller must install it to take ownership. Meant to
// run once, as a second call would append a second set of buttons, and the lookup by tag would go
// on finding the first.
QHBoxLayout* KREditPageMenuButtons::makeMenuRow()
{
    auto* menuBar = new QHBoxLayout;
    menuBar->setContentsMargins(4, 4, 4, 4);
    mDedicatedOptionView = new QWidget(&mPage);
    auto* dedicated = new QHBoxLayout(mDedicatedOptionView);
    dedicated->setContentsMargins(0, 0, 0, 0);
    // No spacing and no margins, so the width of this view is exactly the sum of its two parts, as
    // initDedicatedOptions computes it.
    dedicated->setSpacing(0);
    // Photo selection, page list and addresses share a group that is sized and hidden as one. The
    // reset button stays outside it with a width of its own.
    mDedicatedFirstGroup = new QWidget(mDedicatedOptionView);
    auto* firstGroup = new QHBoxLayout(mDedicatedFirstGroup);
    firstGroup->setContentsMargins(0, 0, 0, 0);
    firstGroup->addWidget(makeEditMenuButton(Tag::TagPhotoSelect, "edit_menu_photo_select"));
    firstGroup->addWidget(makeEditMenuButton(Tag::TagPageList, "edit_menu_page_list"));
    firstGroup->addWidget(makeEditMenuButton(Tag::TagAddress, "edit_menu_address"));
    dedicated->addWidget(mDedicatedFirstGroup);
    dedicated->addWidget(makeEditMenuButton(Tag::TagAddressAdjustReset, "edit_menu_address_reset"));
    menuBar->addWidget(mDedicatedOptionView);
    const QList<std::pair<uint, const char*>> editButtons = {{Tag::TagAddPhoto, "edit_menu_add_photo"},
                                                             {Tag::TagStamp, "edit_menu_stamp"},
                                                             {Tag::TagAddText, "edit_menu_text"},
                                                             {Tag::TagAddShape, "edit_menu_shape"},
                                                             {Tag::TagBackground, "edit_menu_background"},
                                                             {Tag::TagLayout, "edit_menu_layout"},
                                                             {Tag::TagDisc, "edit_menu_disc"},
                                                             {Tag::TagCard, "edit_menu_card"}};
    for (const auto& [tag, key] : editButtons)
        menuBar->addWidget(makeEditMenuButton(tag, key));
    // The stretch takes up the spare width, so the buttons stay together at the start of the row
    // when some are hidden.
    menuBar->addStretch(1);
    return menuBar;
}

// The first match wins, so tags must be unique. The other methods here use the result without a
// null check; a tag they ask for must therefore be created in makeMenuRow.
KREditMenuButton* KREditPageMenuButtons::editMenuButton(uint tag) const
{
    for (KREditMenuButton* button : mEditMenuButtons) {
        if (button->buttonTag() == tag)
            return button;
    }
    return nullptr;
}

// Visibility is set before widths are measured, because a Qt layout leaves hidden widgets out of
// its size hint. Measured earlier, the group would be sized for buttons the mode does not show.
void KREditPageMenuButtons::initDedicatedOptions()
{
    const KREditMode mode = mPage.editMode();
    const bool photoSelect = mPage.isShowPhotoSelect();
    const bool pageList = mManagers.session.canUsePageList();
    const bool address = mode == KREditMode::postcardAddress;
    editMenuButton(Tag::TagPhotoSelect)->setVisible(photoSelect);
    editMenuButton(Tag::TagPageList)->setVisible(pageList);
    editMenuButton(Tag::TagAddress)->setVisible(address);
    editMenuButton(Tag::TagAddressAdjustReset)->setVisible(address);
    const bool firstGroup = photoSelect || pageList || address;
    mDedicatedFirstGroup->setVisible(firstGroup);
    KREditMenuButton* reset = editMenuButton(Tag::TagAddressAdjustReset);
    const int firstWidth = dedicatedGroupWidth(mDedicatedFirstGroup);
    const int resetWidth = dedicatedGroupWidth(reset);
    mDedicatedFirstGroup->setFixedWidth(firstWidth);
    reset->setFixedWidth(resetWidth);
    // A hidden part counts as 0. If the group needs 120 and the reset button 90, the address mode
    // gives 210, and a mode with just the page list gives 120. With neither part the width is 0
    // and the view is hidden.
    mDedicatedOptionView->setFixedWidth((firstGroup ? firstWidth : 0) + (address ? resetWidth : 0));
    mDedicatedOptionView->setVisible(firstGroup || address);
    editMenuButton(Tag::TagDisc)->setVisible(mode == KREditMode::discLabel);
    editMenuButton(Tag::TagCard)->setVisible(mode == KREditMode::idCard);
}

// The unique connection makes a repeated call harmless; otherwise one click would run its action
// twice. Qt can detect duplicates only for member functions, not lambdas, and this class is no
// QObject, so the receiver is the page's own slot.
void KREditPageMenuButtons::connectButtons()
{
    for (KREditMenuButton* button : std::as_const(mEditMenuButtons))
        QObject::connect(button, &KREditMenuButton::didClick, &mPage, &KREditPageViewController::editManuButtonDidClick,
                         Qt::UniqueConnection);
}

// Changes the enabled state only. Which of these buttons can be seen is settled by
// initDedicatedOptions, and hidden ones are updated as well.
void KREditPageMenuButtons::updateTopBarStatus()
{
    editMenuButton(Tag::TagPhotoSelect)->setEnabled(mPage.photoSelectButtonEnable());
    editMenuButton(Tag::TagAddress)->setEnabled(mPage.addressListButtonEnable());
    editMenuButton(Tag::TagPageList)->setEnabled(mPage.pageListButtonEnable());
    editMenuButton(Tag::TagAddressAdjustReset)->setEnabled(mPage.addressAdjustRestButtonEnable());
}

void KREditPageMenuButtons::updateObjectEditButton()
{
    const KRObjectEditViewController* inspector = mPage.objectEditViewController();
    // Until the inspector host exists, this counts as no inspector shown, so the update can run
    // before the host is made.
    const KRInspectorType shown = inspector ? inspector->editViewType() : KRInspectorType::none;
    const auto entry = mPage.currentPageData();
    const auto record = entry ? entry->templateInfo() : nullptr;
    struct ButtonState
    {
        uint tag;
        bool enabled;
        KRInspectorType selectedType;
    };
    // Each row holds the tag, whether the button may be clicked, and the inspector that marks it
    // as selected. A button whose own inspector is open is disabled where a click would just open
    // it again, as for background, layout, disc and card. Photo, text and shape stay enabled
    // during an edit, so another object can be added. The stamp button is disabled for the list it
    // opens but selected for stampEdit.
    const QList<ButtonState> states = {
        {Tag::TagAddPhoto, record && record->canAddImage(), KRInspectorType::photoEdit},
        {Tag::TagStamp, shown != KRInspectorType::stampSelection && record && record->canAddStamp(),
         KRInspectorType::stampEdit},
        {Tag::TagAddText, record && record->canAddText(), KRInspectorType::textEdit},
        {Tag::TagBackground, shown != KRInspectorType::backgroundSelection && record && record->canSelectBackground(),
         KRInspectorType::backgroundSelection},
        {Tag::TagAddShape, record && record->canAddShape(), KRInspectorType::shapeEdit},
        {Tag::TagDisc, shown != KRInspectorType::discSetting, KRInspectorType::discSetting},
        {Tag::TagCard, shown != KRInspectorType::cardSetting, KRInspectorType::cardSetting},
        {Tag::TagLayout, shown != KRInspectorType::layoutEdit && record && record->canEditLayout(),
         KRInspectorType::layoutEdit},
    };
    for (const ButtonState& state : states) {
        KREditMenuButton* button = editMenuButton(state.tag);
        // A disabled canvas overrides the table. The loop moves on before the selected state is
        // set, so that keeps its last value.
        if (!mPage.isEditAreaEnable()) {
            button->setEnabled(false);
            continue;
        }
        button->setEnabled(state.enabled);
        button->setSelected(shown == state.selectedType);
    }
}

void KREditPageMenuButtons::editManuButtonDidClick(KREditMenuButton* button)
{
    // Settles an arrow-key move still waiting for its release, so that the click's own change does
    // not fall into the same undo step.
    mPage.decidePendingKeyMove();
    switch (button->buttonTag()) {
    case Tag::TagPhotoSelect:
        if (mPage.editMode() == KREditMode::idPhoto)
            mPage.showOpenPhotoWindow(false, true);
        else
            mPage.showPhotoSelectionWindow([] { KRApplicationShell::sharedManager().setTransitionID(QStringLiteral("Edit")); });
        break;
    case Tag::TagPageList: mPage.shoPageListWindow(); break;
    case Tag::TagAddress: mPage.showAddressListWindow(); break;
    case Tag::TagAddressAdjustReset:
        // The canvas may not exist, in which case the reset does nothing.
        if (KREditAreaViewController* canvas = mPage.editAreaViewController())
            canvas->resetAddressAdjustData();
        break;
    case Tag::TagAddPhoto: addPhotoDidClick(); break;
    case Tag::TagStamp: showInspectorAfterEndingEdit(KRInspectorType::stampSelection); break;
    case Tag::TagAddText: addTextDidClick(); break;
    case Tag::TagAddShape: addShapeDidClick(button); break;
    case Tag::TagBackground: showInspectorAfterEndingEdit(KRInspectorType::backgroundSelection); break;
    case Tag::TagLayout: showInspectorAfterEndingEdit(KRInspectorType::layoutEdit); break;
    case Tag::TagDisc: showInspectorAfterEndingEdit(KRInspectorType::discSetting); break;
    case Tag::TagCard: showInspectorAfterEndingEdit(KRInspectorType::cardSetting); break;
    default: break;
    }
}

// Closing the edit comes first, since the page then copies its current record for the inspector.
void KREditPageMenuButtons::showInspectorAfterEndingEdit(KRInspectorType type)
{
    mPage.endObjectEdit();
    mPage.updateObjectEditViewWithType(type);
}

void KREditPageMenuButtons::addPhotoDidClick()
{
    mPage.endObjectEdit();
    KREditAreaViewController* canvas = mPage.editAreaViewController();
    // The limit is checked before the panel opens, so the user does not pick a photo that could
    // not be added. A missing canvas ends the method in the same way.
    if (!canvas || !canvas->checkOverLimitForObjectType(KRLimitedObjectType::image))
        return;
    // The callbacks hold the page and not this object: a QPointer can follow only a QObject, and
    // this class is none. Both the page and its canvas are looked up again when the photo arrives,
    // as either may have gone while the panel was open.
    QPointer<KREditPageViewController> self(&mPage);
    KRUtil::executeOnNextMainTurn(self, [self] {
        KRFilePanels::openSelectPhoto(false, [self](KRModalResponse response, const QList<QUrl>& urls) {
            if (response != KRModalResponse::ok || urls.isEmpty())
                return;
            const QUrl first = urls.first();
            // Waits one more turn, so that the panel's callback has returned before the canvas
            // changes. The URL is captured by value because the list is not kept.
            KRUtil::executeOnNextMainTurn(self, [self, first] {
                if (self && self->editAreaViewController())
                    self->editAreaViewController()->addImageObjectWithUrl(first);
            });
        });
    });
}

void KREditPageMenuButtons::addTextDidClick()
{
    mPage.endObjectEdit();
    KREditAreaViewController* canvas = mPage.editAreaViewController();
    if (!canvas || !canvas->checkOverLimitForObjectType(KRLimitedObjectType::text))
        return;
    // Runs only once the limit check has passed, so a refused click leaves the shown inspector
    // open.
    mPage.updateObjectEditViewWithType(KRInspectorType::none);
    canvas->addNewText();
}

// The new shape arrives through the picker's callback, after this method has set things up. The
// button is passed along as the view to show the picker at.
void KREditPageMenuButtons::addShapeDidClick(KREditMenuButton* button)
{
    mPage.endObjectEdit();
    KREditAreaViewController* canvas = mPage.editAreaViewController();
    if (!canvas || !canvas->checkOverLimitForObjectType(KRLimitedObjectType::shape))
        return;
    mPage.updateObjectEditViewWithType(KRInspectorType::none);
    auto* picker = new KRSelectShapeViewController(&mPage);
    QPointer<KREditPageViewController> self(&mPage);
    // The picker is released for a choice and for none alike. Its deletion is deferred because
    // this code is called from the picker itself.
    picker->showSelectShapeToView(button, [self, picker](KRShapeType type) {
        picker->deleteLater();
        if (self && type != KRShapeType::none && self->editAreaViewController())
            self->editAreaViewController()->addNewShapeWithType(type);
    });
}
