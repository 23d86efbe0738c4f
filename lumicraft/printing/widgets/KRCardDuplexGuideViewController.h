#pragma once

#include "KRBaseViewController.h"
#include "KROrientation.h"

#include <memory>

class QLabel;
namespace Ui {
class KRCardDuplexGuideViewController;
}

// The explanation shown between the two sides of an ID-card print: how to turn the card tray over
// (a picture for the card's orientation), the step to take and a note.
class KRCardDuplexGuideViewController : public KRBaseViewController
{
    Q_OBJECT
public:
    // Portrait shows the vertical guide picture, any other orientation the horizontal one.
    explicit KRCardDuplexGuideViewController(KROrientation orientation, QWidget* parent = nullptr);
    ~KRCardDuplexGuideViewController() override;

    KROrientation orientation() const { return mOrientation; }
    // The name of the picture shown.
    QString guideImageName() const;
    QLabel* guideImageView() const;
    QLabel* guideTextField() const;
    QLabel* noteTextField() const;

private:
    void initializeGuide();

    KROrientation mOrientation;
    std::unique_ptr<Ui::KRCardDuplexGuideViewController> mUi;
};
