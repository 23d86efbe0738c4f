/*
 * Fills the card-turning guide once, in the constructor: the orientation picks one of two pictures
 * from the resources, and the texts are put together from localized strings. The orientation has
 * no setter, so showing the other picture takes a new controller.
 */
#include "KRCardDuplexGuideViewController.h"

#include "KRLocalization.h"
#include "ui_KRCardDuplexGuideViewController.h"

#include <QPixmap>

KRCardDuplexGuideViewController::KRCardDuplexGuideViewController(KROrientation orientation, QWidget* parent)
    : KRBaseViewController(parent)
    , mOrientation(orientation)
    , mUi(std::make_unique<Ui::KRCardDuplexGuideViewController>())
{
    mUi->setupUi(this);
    // Writes to the labels, which exist only after setupUi.
    initializeGuide();
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
KRCardDuplexGuideViewController::~KRCardDuplexGuideViewController() = default;

QString KRCardDuplexGuideViewController::guideImageName() const
{
    return mOrientation == KROrientation::portrait ? QStringLiteral("icon_card_duplex_guide_v.png")
                                                   : QStringLiteral("icon_card_duplex_guide_h.png");
}

QLabel* KRCardDuplexGuideViewController::guideImageView() const
{
    return mUi->guideImageView;
}

QLabel* KRCardDuplexGuideViewController::guideTextField() const
{
    return mUi->guideTextField;
}

QLabel* KRCardDuplexGuideViewController::noteTextField() const
{
    return mUi->noteTextField;
}

void KRCardDuplexGuideViewController::initializeGuide()
{
    // A portrait card loads ":/images/icon_card_duplex_guide_v.png"; a name that is not in the
    // resources gives a null pixmap and an empty picture, not an error.
    mUi->guideImageView->setPixmap(QPixmap(QStringLiteral(":/images/") + guideImageName()));
    mUi->guideTextField->setText(KRStringWithFormat(KRLocalizedString(QStringLiteral("conf_idcard_duplex_step")),
                                                    {KRLocalizedString(QStringLiteral("continue_printing"))}));
    mUi->noteTextField->setText(KRStringWithFormat(QStringLiteral("%@\n%@"),
                                                   {KRLocalizedString(QStringLiteral("conf_idcard_duplex_step_note")),
                                                    KRLocalizedString(QStringLiteral("conf_idcard_print_message_stain"))}));
}
