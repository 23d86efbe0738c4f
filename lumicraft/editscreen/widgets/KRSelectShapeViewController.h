#pragma once

#include "KRPopoverViewController.h"
#include "KRShapePath.h"

#include <functional>
#include <map>

class QToolButton;

// The popover from which the user picks the kind of a new shape: six buttons, square, rounded
// square, circle, line, heart and star. A click chooses its kind and closes the popover; when the
// popover closes, by a click or by a click elsewhere, the completion runs once with the kind
// chosen, none without a choice. The completion runs while the popover closes: it may release the
// picker with deleteLater(), not delete it.
//
//     picker->showSelectShapeToView(addShapeButton, [](KRShapeType type) {
//         if (type != KRShapeType::none)
//             addShape(type);
//     });
//
// Main thread only.
class KRSelectShapeViewController : public KRPopoverViewController
{
    Q_OBJECT
public:
    explicit KRSelectShapeViewController(QWidget* parent = nullptr);
    ~KRSelectShapeViewController() override;

    // The kind chosen; none until a button is clicked.
    KRShapeType selectedType() const { return mSelectedType; }
    // Keeps the completion and shows the popover at the view.
    void showSelectShapeToView(QWidget* view, std::function<void(KRShapeType)> didClose);
    // A shape button: its kind becomes the chosen one, then the popover closes.
    void shapeButtonDidClick(KRShapeType type);
    // The button of a kind, or null (none has no button).
    QToolButton* shapeButton(KRShapeType type) const;

protected:
    void popoverViewDidClose() override;

private:
    KRShapeType mSelectedType = KRShapeType::none;
    std::function<void(KRShapeType)> mDidClose;
    std::map<KRShapeType, QToolButton*> mShapeButtons;
};
