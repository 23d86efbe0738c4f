/*
 * Runs a modal sheet on a working copy of the stored sender. Loading fills the fields, the font
 * pop-up and the colour button from the address book and puts a layout editor into the window.
 * Typing marks the arrangement as out of date and queues a rebuild, which drops the old
 * adjustments, reads the form and feeds the editor; font and colour changes go to the editor
 * directly. OK finishes a waiting rebuild, writes the font and then the sender, and ends the sheet
 * only when both writes succeed.
 */
#include "KREditSenderWindowController.h"

#include "KRAddressDataManager.h"
#include "KRAddressStoreAlerts.h"
#include "KRAdjustSenderViewController.h"
#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRCustom.h"
#include "KRKeyEvent.h"
#include "KRLocalization.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateSender.h"
#include "KRTextField.h"
#include "ViewHostWidget.h"

#include "ui_KREditSenderWindowController.h"

#include <QKeyEvent>
#include <QVBoxLayout>

KREditSenderWindowController::KREditSenderWindowController(KRAddressDataManager& book, QObject* parent)
    : KRBaseWindowController(parent)
    , mBook(book)
{
    setWindowTitle(QStringLiteral("edit_sender_title"));
}

// Defaulted here, where the Ui class is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
KREditSenderWindowController::~KREditSenderWindowController() = default;

void KREditSenderWindowController::showEditSenderWindow(const std::shared_ptr<KRTemplateInfo>& templateInfo,
                                                        DidChange didChange)
{
    // Cut, copy and paste reach the sheet's fields while it is up.
    KRApplicationShell::sharedManager().editStringEnabled(true);
    // Set before the sheet begins, since windowDidLoad hands the design to the layout editor.
    mTemplateInfo = templateInfo;
    mDidChange = std::move(didChange);
    // The handler holds its own copy of the callback. Cancel passes through it too, so the edit
    // commands are switched off again after either button.
    beginModalSheet([didChange = mDidChange](KRModalResponse response) {
        if (response == KRModalResponse::ok && didChange)
            didChange();
        KRApplicationShell::sharedManager().editStringEnabled(false);
    });
}

void KREditSenderWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KREditSenderWindowController>();
    mUi->setupUi(window);
    connect(mUi->okButton, &QPushButton::clicked, this, &KREditSenderWindowController::okDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KREditSenderWindowController::cancelDidClick);
    connect(mUi->fontPopup, &QComboBox::activated, this, &KREditSenderWindowController::fontDidChanged);
    connect(mUi->fontColorButton, &KRColorPaletteButton::colorDidChange, this,
            &KREditSenderWindowController::textColorDidChange);
    // Only what the user types changes the sender's text: texts filled on loading do not.
    for (KRTextField* field : window->findChildren<KRTextField*>())
        connect(field, &QLineEdit::textEdited, this, &KREditSenderWindowController::controlTextDidChange);
}

void KREditSenderWindowController::windowDidLoad()
{
    mAdjustDataUpdating = false;
    mUi->showCheckBox->setText(KRLocalizedString(QStringLiteral("edit_sender_show")));
    const KRFontDataInfo font = mBook.registeredSenderFontDataInfo();
    mUi->fontPopup->selectWithFontName(font.fontName());
    // A record without a stored colour carries palette colour A1 already.
    mUi->fontColorButton->setSelectedColor(font.color().toQColor());
    // From here on mSenderData is the copy being edited; the store gets it back only through
    // saveSenderData.
    mSenderData = mBook.registeredSenderDataInfo();
    reflectSenderInView();

    auto* host = new QVBoxLayout(mUi->adjustSenderView);
    host->setContentsMargins(0, 0, 0, 0);
    mAdjustSenderViewContriller = new KRAdjustSenderViewController(mTemplateInfo, mUi->adjustSenderView);
    host->addWidget(mAdjustSenderViewContriller);
    // Nothing is reset first, unlike after typing or a new font, so the adjustments stored with
    // the sender reach the editor.
    mAdjustSenderViewContriller->updateWithSenderData(mSenderData, font);
    // The window itself already reports to this controller.
    mAdjustSenderViewContriller->adjustHostView()->installEventFilter(this);
}

// Row n - 1 holds the fields of joint name n: joint name 5 is row 4. The pointers come from the
// form, so this may be called only after setupWindow.
std::array<KREditSenderWindowController::JointFields, KREditSenderWindowController::jointNameCount>
KREditSenderWindowController::jointFields() const
{
    return {{{mUi->jointFamilyName1TextField, mUi->jointName1TextField},
             {mUi->jointFamilyName2TextField, mUi->jointName2TextField},
             {mUi->jointFamilyName3TextField, mUi->jointName3TextField},
             {mUi->jointFamilyName4TextField, mUi->jointName4TextField},
             {mUi->jointFamilyName5TextField, mUi->jointName5TextField}}};
}

void KREditSenderWindowController::reflectSenderInView()
{
    const KRNameSet& names = mSenderData.nameSet();
    mUi->postcodeTextField->setText(mSenderData.postCode());
    mUi->address1TextField->setText(mSenderData.address1());
    mUi->address2TextField->setText(mSenderData.address2());
    mUi->familyNameTextField->setText(names.givenName().familyName());
    mUi->nameTextField->setText(names.givenName().name());
    const auto joints = jointFields();
    for (int n = 1; n <= jointNameCount; ++n) {
        joints[std::size_t(n - 1)].familyName->setText(names.jointName(n).familyName());
        joints[std::size_t(n - 1)].name->setText(names.jointName(n).name());
    }
    mUi->phoneTextField->setText(mSenderData.contact1());
    mUi->emailTextField->setText(mSenderData.contact2());
    mUi->showCheckBox->setChecked(mSenderData.show());
}

// The counterpart of reflectSenderInView: a field handled in one must be handled in the other, or
// its text is not shown or not saved. The adjustments are left alone here; callers reset or set
// them.
void KREditSenderWindowController::takeFormIntoSender()
{
    KRNameSet& names = mSenderData.nameSet();
    mSenderData.setPostCode(mUi->postcodeTextField->text());
    mSenderData.setAddress1(mUi->address1TextField->text());
    mSenderData.setAddress2(mUi->address2TextField->text());
    names.givenName().setFamilyName(mUi->familyNameTextField->text());
    names.givenName().setName(mUi->nameTextField->text());
    const auto joints = jointFields();
    for (int n = 1; n <= jointNameCount; ++n) {
        names.jointName(n).setFamilyName(joints[std::size_t(n - 1)].familyName->text());
        names.jointName(n).setName(joints[std::size_t(n - 1)].name->text());
    }
    mSenderData.setContact1(mUi->phoneTextField->text());
    mSenderData.setContact2(mUi->emailTextField->text());
    mSenderData.setShow(mUi->showCheckBox->isChecked());
}

// Reads the controls, so a choice not yet saved already counts. The colour channels go over as
// whole numbers from 0 to 255: opaque red is 255, 0, 0, 255.
KRFontDataInfo KREditSenderWindowController::selectedFontData() const
{
    KRFontDataInfo font;
    font.setFontName(mUi->fontPopup->familyKeeping(mBook.registeredSenderFontDataInfo().fontName()));
    const QColor color = mUi->fontColorButton->selectedColor();
    font.setColor(KRCustom::colorWithRed255(color.red(), color.green(), color.blue(), color.alpha()));
    return font;
}

// The rebuild is queued, so keystrokes handled before the loop turns share one. After two of them,
// the first queued call rebuilds with both letters and clears the flag, and the second finds it
// clear and returns. Editing is prohibited meanwhile because the rebuild's reset would discard a
// box moved now.
void KREditSenderWindowController::controlTextDidChange()
{
    mAdjustDataUpdating = true;
    mAdjustSenderViewContriller->setIsProhibitedEdit(true);
    QMetaObject::invokeMethod(this, &KREditSenderWindowController::rebuildAfterTyping, Qt::QueuedConnection);
}

void KREditSenderWindowController::rebuildAfterTyping()
{
    // Without a waiting keystroke the reset must not run: okDidClick calls this every time, and
    // boxes the user has arranged would lose their positions.
    if (!mAdjustDataUpdating)
        return;
    // The old adjustments belong to the previous text, so they go before the editor is given the
    // new one.
    mSenderData.resetAllAdjustData();
    takeFormIntoSender();
    mAdjustSenderViewContriller->updateWithSenderData(mSenderData, selectedFontData());
    mAdjustDataUpdating = false;
    mAdjustSenderViewContriller->setIsProhibitedEdit(false);
}

// Does not read the form: text still waiting for its queued rebuild reaches the editor with that
// rebuild.
void KREditSenderWindowController::fontDidChanged()
{
    mSenderData.resetAllAdjustData();
    mAdjustSenderViewContriller->updateWithSenderData(mSenderData, selectedFontData());
}

// Passes on the font data alone and leaves the adjustments in mSenderData as they are.
void KREditSenderWindowController::textColorDidChange()
{
    mAdjustSenderViewContriller->updateWithFontInfo(selectedFontData());
}

bool KREditSenderWindowController::keyDown(const QKeyEvent& event)
{
    // The arrow keys of a field being typed in stay with the field.
    if (qobject_cast<KRTextField*>(window()->focusWidget()))
        return false;
    // The range test relies on the arrow types being numbered without gaps, from up as the lowest
    // to left as the highest.
    const unsigned type = KRKeyEvent::eventWithevent(event)->type();
    if (type < KRKeyTypeUp || type > KRKeyTypeLeft)
        return false;
    mAdjustSenderViewContriller->moveItemWithEventType(type);
    return true;
}

// Swallows a key press only when keyDown has used it; other events go on to the base class. The
// pointer test covers events that arrive before windowDidLoad has made the editor.
bool KREditSenderWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && mAdjustSenderViewContriller
        && (watched == window() || watched == mAdjustSenderViewContriller->adjustHostView())
        && keyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return KRBaseWindowController::eventFilter(watched, event);
}

void KREditSenderWindowController::okDidClick()
{
    // Commits the field being typed in.
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
    // A keystroke's rebuild still waiting runs now, so the arrangement saved is that of the text.
    rebuildAfterTyping();
    // The font is written first; when it is refused, the || stops there and the sender is not
    // written.
    if (!mBook.registerSenderFontDataWithFontDataInfo(selectedFontData()) || !saveSenderData()) {
        // The sheet stays with what was typed.
        KRAddressStoreAlerts::alertLastWriteFailure(mBook);
        return;
    }
    endModalSheet(KRModalResponse::ok);
}

bool KREditSenderWindowController::saveSenderData()
{
    // Needed even straight after a rebuild that had nothing to do: the check box triggers no
    // rebuild, so its state is picked up here.
    takeFormIntoSender();
    const std::shared_ptr<KRTemplatePaperSizeObject> edited = mTemplateInfo ? mTemplateInfo->editedPaperSize() : nullptr;
    // Without a design, an edited paper size or a sender block there is no arrangement to record,
    // and the sender is stored without a new one.
    if (const std::shared_ptr<KRTemplateSender> block = edited ? edited->sender() : nullptr) {
        mSenderData.setAdjustData(int(block->textLayout()), int(mTemplateInfo->function()),
                                  mTemplateInfo->templateId().value_or(QString()),
                                  mAdjustSenderViewContriller->senderAdjustData(), int(block->postCodeLayout()));
    }
    return mBook.registerSenderDataWithSenderDataInfo(mSenderData);
}

// The edits live only in mSenderData and the controls, so nothing has to be undone in the store.
void KREditSenderWindowController::cancelDidClick()
{
    endModalSheet(KRModalResponse::cancel);
}
