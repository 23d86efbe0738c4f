#pragma once

#include "KRAddressDataInfo.h"
#include "KRBaseWindowController.h"

#include <QList>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class KRAddressDataManager;
class KRTextField;
class QComboBox;
namespace Ui {
class KREditAddressWindowController;
}

// The sheet in which one address is typed in or corrected. Three modes: a new address (0), one
// given address (1), or paging through a copy of the whole list (2). Saving writes to the store
// and discards the postcard layout adjustments of every address whose text the user touched.
class KREditAddressWindowController : public KRBaseWindowController
{
    Q_OBJECT

public:
    enum Type : quint64 { TypeNew = 0, TypeEdit = 1, TypeList = 2 };
    using DidChange = std::function<void(const KRAddressDataInfo& saved)>;

    explicit KREditAddressWindowController(KRAddressDataManager& book, QObject* parent = nullptr);
    ~KREditAddressWindowController() override;

    void showNewRegistrationWindow(DidChange didChange);
    void showEditWindowWithData(const KRAddressDataInfo& info, DidChange didChange);
    // Pages through a copy of the store's list, starting at that 0-based index; nothing for an
    // index outside the list.
    void showAddressDataListEditWindowWithselectIndex(qsizetype index, DidChange didChange);

    quint64 type() const { return mType; }
    quint64 currentPageNumber() const { return mCurrentPageNumber; }
    const QStringList& editAddressIDs() const { return mEditAddressIDs; }
    const KRAddressDataInfo& editAddressData() const { return currentRecord(); }

    // The honorifics offered, in order: none, then the eleven honorific texts.
    static QStringList honorificTitles();

    // ---- Actions of the window's controls
    void registerButtonDidClick();
    void cancelDidClick();
    void searchAddressButtonDidClick();
    void backButtonDidClick();
    void nextButtonDidClick();
    void currentPagePopupDidSelect(int itemIndex);
    void titleDidChange();

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    struct JointFields
    {
        KRTextField* familyName;
        KRTextField* name;
        QComboBox* title;
    };

    void beginSheet();
    std::array<JointFields, 5> jointFields() const;
    QList<QComboBox*> titlePopups() const;
    void fillTitlePopups();
    void reflectEditingDataInView();
    void editDataOverwriteToAddressData();
    void reflectCurrentPageEditingDataInView();
    void updateControls();
    void updatePostcodeSearchButton();
    void addEditAddressID();
    // Writes the shown record (or the list) to the store; false when the store refused it.
    bool writeToStore();
    KRAddressDataInfo& currentRecord();
    const KRAddressDataInfo& currentRecord() const;

    KRAddressDataManager& mBook;
    std::unique_ptr<Ui::KREditAddressWindowController> mUi;
    quint64 mType = TypeNew;
    quint64 mCurrentPageNumber = 0;
    QStringList mEditAddressIDs;
    KRAddressDataInfo mEditAddressData;             // modes 0 and 1
    QList<KRAddressDataInfo> mEditAddressDataList;  // mode 2
    DidChange mDidChange;
};
