/*
 * Runs the popover that asks for a preset name and reports the outcome once it closes. The buttons
 * only record a result and ask for closing; the completion is called from popoverViewDidClose,
 * whichever way the popover was closed. Each show resets the result, the name and the Save button,
 * so nothing carries over from the previous use.
 */
#include "KRSaveDiscPresetViewController.h"

#include "KRButton.h"
#include "KRTextField.h"
#include "ui_KRSaveDiscPresetViewController.h"

KRSaveDiscPresetViewController::KRSaveDiscPresetViewController(QWidget* parent)
    : KRPopoverViewController(parent)
    , mUi(std::make_unique<Ui::KRSaveDiscPresetViewController>())
{
    mUi->setupUi(this);
    mUi->titleLabel->awakeFromNib();
    mUi->nameTextField->awakeFromNib();
    mUi->saveButton->awakeFromNib();
    mUi->cancelButton->awakeFromNib();
    connect(mUi->nameTextField, &QLineEdit::textChanged, this, &KRSaveDiscPresetViewController::updateControls);
    connect(mUi->saveButton, &QPushButton::clicked, this, &KRSaveDiscPresetViewController::saveButtonDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KRSaveDiscPresetViewController::cancelButtonDidClick);
    updateControls();
}

// Defined here because destroying the unique_ptr needs the complete Ui class, which the header
// only forward-declares.
KRSaveDiscPresetViewController::~KRSaveDiscPresetViewController() = default;

KRTextField* KRSaveDiscPresetViewController::nameTextField() const
{
    return mUi->nameTextField;
}

KRButton* KRSaveDiscPresetViewController::saveButton() const
{
    return mUi->saveButton;
}

KRButton* KRSaveDiscPresetViewController::cancelButton() const
{
    return mUi->cancelButton;
}

void KRSaveDiscPresetViewController::showSaveToView(QWidget* anchor, DidClose didClose)
{
    // Reset before opening, so that closing without either button reports "not saved".
    mResult = false;
    mDidClose = std::move(didClose);
    mUi->nameTextField->clear();
    // Clearing an already empty field emits no textChanged, so the Save button is updated
    // explicitly.
    updateControls();
    showPopoverToView(anchor);
    mUi->nameTextField->setFocus();
}

void KRSaveDiscPresetViewController::saveButtonDidClick()
{
    // Set before closing, because popoverViewDidClose reads it.
    mResult = true;
    closePopover();
}

void KRSaveDiscPresetViewController::cancelButtonDidClick()
{
    mResult = false;
    closePopover();
}

void KRSaveDiscPresetViewController::popoverViewDidClose()
{
    // The completion runs once per show, even when it opens the popover again.
    DidClose didClose = std::exchange(mDidClose, nullptr);
    if (didClose)
        didClose(mResult, mResult ? mUi->nameTextField->text() : QString());
}

void KRSaveDiscPresetViewController::updateControls()
{
    mUi->saveButton->setEnabled(!mUi->nameTextField->text().isEmpty());
}
