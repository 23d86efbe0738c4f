#pragma once

#include "KRPopoverViewController.h"
#include "KRShapePath.h"

#include <QList>

#include <functional>

class QToolButton;

// The popover from which the user picks the kind of a new shape: six buttons whose tags are the
// shape kinds 1 square, 2 rounded square, 3 circle, 4 line, 5 heart, 6 star. A click chooses its
// kind and closes the popover; when the popover closes, by a click or by a click elsewhere, the
// completion runs once with the kind chosen, 0 without a choice. The completion runs while the
// popover closes: it may release the picker with deleteLater(), not delete it.
//
//     picker->showSelectShapeToView(addShapeButton, [](quint64 type) { if (type) addShape(type); });
//
// Main thread only.
class KRSelectShapeViewController : public KRPopoverViewController
{
    Q_OBJECT
public:
    static constexpr int shapeButtonCount = 6;

    explicit KRSelectShapeViewController(QWidget* parent = nullptr);
    ~KRSelectShapeViewController() override;

    // The kind chosen; 0 until a button is clicked.
    quint64 selectedType() const { return mSelectedType; }
    // Keeps the completion and shows the popover at the view.
    void showSelectShapeToView(QWidget* view, std::function<void(quint64)> didClose);
    // A shape button: its tag becomes the chosen kind, then the popover closes.
    void shapeButtonDidClick(int tag);
    // The button of a kind 1 to 6, or null.
    QToolButton* shapeButton(int tag) const;

protected:
    void popoverViewDidClose() override;

private:
    quint64 mSelectedType = KRShapeTypeNone;
    std::function<void(quint64)> mDidClose;
    QList<QToolButton*> mShapeButtons;
};
