#pragma once

#include "KRBaseViewController.h"

#include <QFrame>

#include <memory>

// A view controller shown in a popover: a frameless window beside a view, which by default
// closes when the user clicks elsewhere. Closing keeps the popover for the next show.
class KRPopoverViewController : public KRBaseViewController
{
    Q_OBJECT

public:
    // How the popover closes.
    enum Behavior {
        BehaviorApplicationDefined = 0,  // only by closePopover()
        BehaviorTransient = 1,           // also by a click elsewhere
        BehaviorSemitransient = 2        // as application-defined here
    };

    explicit KRPopoverViewController(QWidget* parent = nullptr);
    ~KRPopoverViewController() override;

    // The popover window that shows this controller.
    QFrame* popover() const { return mPopover.get(); }
    Behavior behavior() const { return mBehavior; }
    // Sets how the popover closes (from its next show).
    void changeBehavior(Behavior behavior);

    // Puts this controller into the popover and shows it to the right of view's whole area,
    // vertically centred on it; the controller then takes the keyboard focus.
    void showPopoverToView(QWidget* view);
    // Closes the popover.
    void closePopover();

    // Whether the popover is on screen.
    bool isPopoverShown() const;

protected:
    // Called each time the popover has closed; does nothing here.
    virtual void popoverViewDidClose() { }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popoverDidClose();

    Behavior mBehavior = BehaviorTransient;  // before mPopover, which is made with it
    std::unique_ptr<QFrame> mPopover;
};
