#pragma once

#include "KRBaseWindowController.h"
#include "KRFontDataInfo.h"
#include "KRSenderDataInfo.h"

#include <array>
#include <functional>
#include <memory>

class KRAddressDataManager;
class KRAdjustSenderViewController;
class KRTemplateInfo;
class KRTextField;
class QKeyEvent;
namespace Ui {
class KREditSenderWindowController;
}

// The sheet in which the user keeps the address book's one sender (postcode, address lines, name
// with up to five joint names, telephone, e-mail, whether it is printed), chooses the font and
// colour of sender text and arranges the sender block of the current design in the layout editor.
// Each keystroke shows the default arrangement of the new text, rebuilt on a later turn of the
// main loop; a new font does the same, a new colour keeps the arrangement. OK stores the font, the
// sender and the arrangement for the design; cancel stores nothing. Main thread only.
class KREditSenderWindowController : public KRBaseWindowController
{
    Q_OBJECT

public:
    using DidChange = std::function<void()>;

    explicit KREditSenderWindowController(KRAddressDataManager& book, QObject* parent = nullptr);
    ~KREditSenderWindowController() override;

    // Shows the sheet for the design; didChange runs once the sheet has ended with OK.
    void showEditSenderWindow(const std::shared_ptr<KRTemplateInfo>& templateInfo, DidChange didChange);

    const std::shared_ptr<KRTemplateInfo>& templateInfo() const { return mTemplateInfo; }
    // From a keystroke until the editor shows its text.
    bool adjustDataUpdating() const { return mAdjustDataUpdating; }
    // The window's own copy of the stored sender.
    const KRSenderDataInfo& senderData() const { return mSenderData; }
    KRAdjustSenderViewController* adjustSenderViewContriller() const { return mAdjustSenderViewContriller; }
    // The family chosen in the font pop-up and the colour of the colour button.
    KRFontDataInfo selectedFontData() const;

    // ---- Actions of the window's controls
    void okDidClick();
    void cancelDidClick();
    void fontDidChanged();
    void textColorDidChange();
    // A field was typed in.
    void controlTextDidChange();
    // The arrow keys move the editor's selected box; answers whether the key was one of them.
    bool keyDown(const QKeyEvent& event);

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int jointNameCount = 5;
    struct JointFields
    {
        KRTextField* familyName;
        KRTextField* name;
    };

    std::array<JointFields, jointNameCount> jointFields() const;
    // Shows the text typed so far in the editor's default arrangement, when a keystroke asked for it.
    void rebuildAfterTyping();
    void reflectSenderInView();
    // The fields and the check box into senderData.
    void takeFormIntoSender();
    // Writes the fields and the editor's arrangement for the design into senderData and stores it.
    bool saveSenderData();

    KRAddressDataManager& mBook;
    std::unique_ptr<Ui::KREditSenderWindowController> mUi;
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    bool mAdjustDataUpdating = false;
    KRSenderDataInfo mSenderData;
    KRAdjustSenderViewController* mAdjustSenderViewContriller = nullptr;  // owned by its host view
    DidChange mDidChange;
};
