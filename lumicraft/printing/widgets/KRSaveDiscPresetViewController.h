#pragma once

#include "KRPopoverViewController.h"

#include <functional>
#include <memory>

class KRButton;
class KRTextField;
namespace Ui {
class KRSaveDiscPresetViewController;
}

// The popover that asks for the name of a new disc preset. Save is possible with a name of at
// least one character; when the popover has closed, by any means, the completion is told whether
// the user saved and the name ("" when not saved).
class KRSaveDiscPresetViewController : public KRPopoverViewController
{
    Q_OBJECT

public:
    using DidClose = std::function<void(bool saved, const QString& name)>;

    explicit KRSaveDiscPresetViewController(QWidget* parent = nullptr);
    ~KRSaveDiscPresetViewController() override;

    // Opens the popover beside anchor with an empty name; didClose runs once it has closed.
    void showSaveToView(QWidget* anchor, DidClose didClose);

    bool result() const { return mResult; }
    KRTextField* nameTextField() const;
    KRButton* saveButton() const;
    KRButton* cancelButton() const;

    void saveButtonDidClick();
    void cancelButtonDidClick();

protected:
    void popoverViewDidClose() override;

private:
    void updateControls();

    bool mResult = false;
    std::unique_ptr<Ui::KRSaveDiscPresetViewController> mUi;
    DidClose mDidClose;
};
