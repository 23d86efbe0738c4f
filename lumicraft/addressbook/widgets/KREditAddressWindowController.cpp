/*
 * Runs one form in three modes: a new address, a single existing one, or the whole list with one
 * page per address. The fields are filled from copies and written back to them before a page
 * change and on registering; the book changes only in writeToStore. While the user types or picks
 * a title, the ids of the touched addresses are collected, and only those lose their adjust data
 * on saving. A failed write leaves the sheet open with its contents, while cancelling ends it
 * without writing.
 */
#include "KREditAddressWindowController.h"

#include "KRAddressDataManager.h"
#include "KRAddressStoreAlerts.h"
#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRLocalization.h"
#include "KRTextField.h"

#include "ui_KREditAddressWindowController.h"

namespace {

// Counted in characters, so "1234567" fits, while "123-4567" with its hyphen has eight and does
// not.
constexpr qsizetype postcodeLength = 7;
// The honorific selected in a new form: the kanji "sama".
constexpr int defaultTitleItem = 1;

}  // namespace

KREditAddressWindowController::KREditAddressWindowController(KRAddressDataManager& book, QObject* parent)
    : KRBaseWindowController(parent)
    , mBook(book)
{
}

KREditAddressWindowController::~KREditAddressWindowController() = default;

QStringList KREditAddressWindowController::honorificTitles()
{
    // The empty title takes index 0, which makes defaultTitleItem 1 the first key below.
    QStringList titles{QString()};
    for (const char* key :
         {"add_address_title_sama_kanji", "add_address_title_dono", "add_address_title_onchu", "add_address_title_teacher",
          "add_address_title_kun_kanji", "add_address_title_chan", "add_address_title_kun", "add_address_title_san",
          "add_address_title_sama", "add_address_title_ate", "add_address_title_yuki"})
        titles.append(KRLocalizedString(QLatin1String(key)));
    return titles;
}

void KREditAddressWindowController::showNewRegistrationWindow(DidChange didChange)
{
    // The mode is set before the sheet starts, because windowDidLoad and currentRecord depend on
    // it.
    mType = TypeNew;
    mEditAddressData = KRAddressDataInfo();
    mDidChange = std::move(didChange);
    beginSheet();
}

void KREditAddressWindowController::showEditWindowWithData(const KRAddressDataInfo& info, DidChange didChange)
{
    mType = TypeEdit;
    mEditAddressData = info;
    mDidChange = std::move(didChange);
    beginSheet();
}

void KREditAddressWindowController::showAddressDataListEditWindowWithselectIndex(qsizetype index, DidChange didChange)
{
    const QList<KRAddressDataInfo>& list = mBook.registeredAddressList();
    // An index outside the list opens no sheet, and the callback is not called.
    if (index < 0 || index >= list.size())
        return;
    mType = TypeList;
    // The pages work on a copy of the whole list, so paging and typing leave the book as it is
    // until the user registers.
    mEditAddressDataList = list;
    // Pages count from 1: list index 0 is page 1.
    mCurrentPageNumber = quint64(index) + 1;
    mDidChange = std::move(didChange);
    beginSheet();
}

void KREditAddressWindowController::beginSheet()
{
    // Cut, copy and paste reach the form's fields while it is up.
    KRApplicationShell::sharedManager().editStringEnabled(true);
    // The editing commands are switched off again when the sheet ends, whatever the response was.
    beginCriticalSheet([](KRModalResponse) { KRApplicationShell::sharedManager().editStringEnabled(false); });
}

KRAddressDataInfo& KREditAddressWindowController::currentRecord()
{
    // Page 3 is entry 2 of the list. The page number must stay between 1 and the list's size,
    // which the tests in the three paging methods ensure.
    return mType == TypeList ? mEditAddressDataList[qsizetype(mCurrentPageNumber) - 1] : mEditAddressData;
}

const KRAddressDataInfo& KREditAddressWindowController::currentRecord() const
{
    return mType == TypeList ? mEditAddressDataList.at(qsizetype(mCurrentPageNumber) - 1) : mEditAddressData;
}

void KREditAddressWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KREditAddressWindowController>();
    mUi->setupUi(window);
    connect(mUi->registerButton, &QPushButton::clicked, this, &KREditAddressWindowController::registerButtonDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KREditAddressWindowController::cancelDidClick);
    connect(mUi->postcodeSearchButton, &QPushButton::clicked, this,
            &KREditAddressWindowController::searchAddressButtonDidClick);
    connect(mUi->backButton, &QPushButton::clicked, this, &KREditAddressWindowController::backButtonDidClick);
    connect(mUi->nextButton, &QPushButton::clicked, this, &KREditAddressWindowController::nextButtonDidClick);
    // QComboBox emits activated only for a choice by the user, so setting the index in
    // updateControls does not start another page change.
    connect(mUi->currentPageNumberPopup, &QComboBox::activated, this,
            &KREditAddressWindowController::currentPagePopupDidSelect);
    // For the same reason, selecting a title while a record is loaded does not mark that record as
    // touched.
    for (QComboBox* popup : titlePopups())
        connect(popup, &QComboBox::activated, this, &KREditAddressWindowController::titleDidChange);
    // Unlike textEdited, textChanged also fires for texts set by code, so the search button
    // follows the postcode when the page changes.
    connect(mUi->postcodeTextField, &QLineEdit::textChanged, this, &KREditAddressWindowController::updatePostcodeSearchButton);
    // Only what the user types touches an address: texts filled on loading or paging do not.
    for (KRTextField* field : window->findChildren<KRTextField*>())
        connect(field, &QLineEdit::textEdited, this, &KREditAddressWindowController::addEditAddressID);
}

void KREditAddressWindowController::windowDidLoad()
{
    // Sets the button's first state, as a field that stays empty emits no textChanged.
    updatePostcodeSearchButton();
    // The titles must be in the pop-ups before a record is shown, because reflectEditingDataInView
    // looks each title up among the items.
    fillTitlePopups();
    mUi->pageSelectView->setVisible(mType == TypeList);
    if (mType == TypeList) {
        const qsizetype count = mEditAddressDataList.size();
        for (qsizetype number = 1; number <= count; ++number)
            mUi->currentPageNumberPopup->addItem(QString::number(number), quint64(number));
        mUi->totalPageNumberLabel->setText(QString::number(count));
    }
    // A new form skips this and keeps its empty fields and default titles.
    if (mType != TypeNew)
        reflectEditingDataInView();
    updateControls();
    // Each opening of the form starts with no address marked as touched.
    mEditAddressIDs.clear();
}

QList<QComboBox*> KREditAddressWindowController::titlePopups() const
{
    return {mUi->nameTitlePopup,       mUi->jointName1TitlePopup, mUi->jointName2TitlePopup,
            mUi->jointName3TitlePopup, mUi->jointName4TitlePopup, mUi->jointName5TitlePopup};
}

std::array<KREditAddressWindowController::JointFields, 5> KREditAddressWindowController::jointFields() const
{
    // Entry 0 belongs to joint name 1, so users of this array subtract one from the joint number.
    return {{{mUi->jointFamilyName1TextField, mUi->jointName1TextField, mUi->jointName1TitlePopup},
             {mUi->jointFamilyName2TextField, mUi->jointName2TextField, mUi->jointName2TitlePopup},
             {mUi->jointFamilyName3TextField, mUi->jointName3TextField, mUi->jointName3TitlePopup},
             {mUi->jointFamilyName4TextField, mUi->jointName4TextField, mUi->jointName4TitlePopup},
             {mUi->jointFamilyName5TextField, mUi->jointName5TextField, mUi->jointName5TitlePopup}}};
}

void KREditAddressWindowController::fillTitlePopups()
{
    const QStringList titles = honorificTitles();
    for (QComboBox* popup : titlePopups()) {
        popup->clear();
        // The title is stored as text and as data, so findData can select by a record's title and
        // currentData gives the same string back for saving.
        for (const QString& title : titles)
            popup->addItem(title, title);
        popup->setCurrentIndex(defaultTitleItem);
    }
}

void KREditAddressWindowController::reflectEditingDataInView()
{
    const KRAddressDataInfo& record = currentRecord();
    const KRNameSet& names = record.nameSet();
    mUi->postcodeTextField->setText(record.postCode());
    mUi->address1TextField->setText(record.address1());
    mUi->address2TextField->setText(record.address2());
    mUi->familyNameTextField->setText(names.givenName().familyName());
    mUi->nameTextField->setText(names.givenName().name());
    mUi->nameKanaTextField->setText(names.nameKana());
    mUi->companyTextField->setText(record.company());
    mUi->departmentTextField->setText(record.department());
    mUi->titleTextField->setText(record.title());
    mUi->nameTitlePopup->setCurrentIndex(mUi->nameTitlePopup->findData(names.givenName().title()));
    const auto joints = jointFields();
    // Joint names count from 1 to 5 in the record and from 0 to 4 in the field array.
    for (int n = 1; n <= 5; ++n) {
        const KRNameItemSet& joint = names.jointName(n);
        const JointFields& fields = joints[std::size_t(n - 1)];
        fields.familyName->setText(joint.familyName());
        fields.name->setText(joint.name());
        // An empty joint name keeps whatever its pop-up shows.
        if (!joint.familyName().isEmpty() || !joint.name().isEmpty())
            fields.title->setCurrentIndex(fields.title->findData(joint.title()));
    }
}

void KREditAddressWindowController::editDataOverwriteToAddressData()
{
    // Works on the record of the current page and copies every field, touched or not. Whether a
    // record counts as edited is kept apart, in mEditAddressIDs.
    KRAddressDataInfo& record = currentRecord();
    KRNameSet& names = record.nameSet();
    record.setPostCode(mUi->postcodeTextField->text());
    record.setAddress1(mUi->address1TextField->text());
    record.setAddress2(mUi->address2TextField->text());
    names.givenName().setFamilyName(mUi->familyNameTextField->text());
    names.givenName().setName(mUi->nameTextField->text());
    names.setNameKana(mUi->nameKanaTextField->text());
    record.setCompany(mUi->companyTextField->text());
    record.setDepartment(mUi->departmentTextField->text());
    record.setTitle(mUi->titleTextField->text());
    names.givenName().setTitle(mUi->nameTitlePopup->currentData().toString());
    const auto joints = jointFields();
    for (int n = 1; n <= 5; ++n) {
        KRNameItemSet& joint = names.jointName(n);
        const JointFields& fields = joints[std::size_t(n - 1)];
        joint.setFamilyName(fields.familyName->text());
        joint.setName(fields.name->text());
        // Tested after both names have been stored, so it judges what is in the fields now. A
        // joint entry with neither name gets an empty title, even though its pop-up still shows
        // one; a family name alone is enough to keep the title.
        const bool hasName = !joint.familyName().isEmpty() || !joint.name().isEmpty();
        joint.setTitle(hasName ? fields.title->currentData().toString() : QString());
    }
}

void KREditAddressWindowController::backButtonDidClick()
{
    if (mType != TypeList || mCurrentPageNumber <= 1)
        return;
    // The fields must be saved while the page number still points to their record. Changing the
    // number first would write this page's texts over the neighbouring address.
    editDataOverwriteToAddressData();
    --mCurrentPageNumber;
    reflectCurrentPageEditingDataInView();
}

void KREditAddressWindowController::nextButtonDidClick()
{
    if (mType != TypeList || mCurrentPageNumber >= quint64(mEditAddressDataList.size()))
        return;
    // Saved before the page number moves, as in backButtonDidClick.
    editDataOverwriteToAddressData();
    ++mCurrentPageNumber;
    reflectCurrentPageEditingDataInView();
}

void KREditAddressWindowController::currentPagePopupDidSelect(int itemIndex)
{
    if (mType != TypeList || itemIndex < 0 || itemIndex >= mEditAddressDataList.size())
        return;
    // Choosing the page already shown is harmless: its fields are saved and loaded again.
    editDataOverwriteToAddressData();
    mCurrentPageNumber = quint64(itemIndex) + 1;
    reflectCurrentPageEditingDataInView();
}

void KREditAddressWindowController::reflectCurrentPageEditingDataInView()
{
    reflectEditingDataInView();
    updateControls();
}

void KREditAddressWindowController::updateControls()
{
    // The other two modes have no pages, and their page controls are hidden.
    if (mType != TypeList)
        return;
    // On page 1 of 3 this selects item 0, disables the back button and enables the next button.
    mUi->currentPageNumberPopup->setCurrentIndex(int(mCurrentPageNumber) - 1);
    mUi->backButton->setEnabled(mCurrentPageNumber > 1);
    mUi->nextButton->setEnabled(mCurrentPageNumber < quint64(mEditAddressDataList.size()));
}

void KREditAddressWindowController::titleDidChange()
{
    addEditAddressID();
}

void KREditAddressWindowController::addEditAddressID()
{
    const QString& addressId = currentRecord().addressId();
    // An address without an id is not noted, and an id is noted once however often its fields
    // change.
    if (!addressId.isEmpty() && !mEditAddressIDs.contains(addressId))
        mEditAddressIDs.append(addressId);
}

void KREditAddressWindowController::updatePostcodeSearchButton()
{
    // Two conditions must hold: the text has exactly the full length, and the book has a saved
    // postcode dictionary. The tool tip tells which state the button is in.
    const bool enabled = mUi->postcodeTextField->text().size() == postcodeLength && mBook.isSavedPostcodeDictionary();
    mUi->postcodeSearchButton->setEnabled(enabled);
    mUi->postcodeSearchButton->setToolTip(KRLocalizedString(enabled ? QStringLiteral("add_address_searchpostcode_enable")
                                                                    : QStringLiteral("add_address_searchpostcode_disable")));
}

void KREditAddressWindowController::searchAddressButtonDidClick()
{
    const QString postcode = mUi->postcodeTextField->text();
    if (postcode.size() < postcodeLength)
        return;
    const QString address = mBook.addressWithpostcode(postcode);
    // When nothing is found, the user gets an alert and the address field keeps its text.
    if (address.isEmpty()) {
        KRAlertController::alertPostcodeSearchFile();
        return;
    }
    // The result replaces the first address line whole; the second stays as it was.
    mUi->address1TextField->setText(address);
}

void KREditAddressWindowController::registerButtonDidClick()
{
    // Commits the field being typed in.
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
    editDataOverwriteToAddressData();
    if (!writeToStore()) {
        // Nothing was stored: the sheet stays with what was typed.
        KRAddressStoreAlerts::alertLastWriteFailure(mBook);
        return;
    }
    // Copied before the sheet ends, so the callback does not depend on the form's state
    // afterwards. In list mode this is the address on the page shown, even if others were changed
    // too.
    const KRAddressDataInfo saved = currentRecord();
    // The sheet is ended before the callback runs, and neither happens unless the write succeeded.
    endModalSheet(KRModalResponse::ok);
    if (mDidChange)
        mDidChange(saved);
}

bool KREditAddressWindowController::writeToStore()
{
    switch (mType) {
    case TypeList:
        // With addresses A, B and C of which only B was touched, B alone loses its adjust data,
        // yet all three go to the book in one call. After a failed write the ids remain, so
        // another attempt repeats the reset on the same records.
        for (KRAddressDataInfo& record : mEditAddressDataList)
            if (mEditAddressIDs.contains(record.addressId()))
                record.resetAllAdjustData();
        return mBook.editAddressDataWithAddressInfoList(mEditAddressDataList);
    case TypeEdit:
        if (mEditAddressIDs.contains(mEditAddressData.addressId()))
            mEditAddressData.resetAllAdjustData();
        return mBook.editAddressDataWithAddressInfo(mEditAddressData);
    // Left for TypeNew: the address is registered as a new entry, with no adjust data reset.
    default: return mBook.registerAddressDataWithAddressInfo(mEditAddressData);
    }
}

void KREditAddressWindowController::cancelDidClick()
{
    // The callback is not called, and the edited copies are never handed to the book. The next
    // opening in the same mode replaces them.
    endModalSheet(KRModalResponse::cancel);
}
