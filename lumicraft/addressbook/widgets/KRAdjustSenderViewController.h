#pragma once

#include "KRAdjustAreaViewDelegate.h"
#include "KRBaseViewController.h"
#include "KRFontDataInfo.h"
#include "KRSenderAdjustItemDelegate.h"
#include "KRSenderDataInfo.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QRectF>

#include <memory>

class KRAdjustAreaView;
class KRFlipView;
class KRImageView;
class KRNumberStepper;
class KRSenderAdjustItem;
class KRSenderObject;
class KRTemplateInfo;
class KRTemplateSender;
class ViewHostWidget;
namespace Ui {
class KRAdjustSenderViewController;
}

// The live preview of a design's sender block in which the user arranges the sender's fields: each
// field is a box that can be selected, dragged, moved with the arrow keys and given another font
// size. The block fills the area (its height for vertical text, else its width), centred, over the
// piece of the design's background behind it. The result is the arrangement (senderAdjustData):
// per field its text, font size in points and box in print units relative to the block.
//
//     KRAdjustSenderViewController editor(design);
//     editor.updateWithSenderData(sender, font);   // the saved arrangement, else the default one
//     ...                                          // the user drags, nudges, resizes
//     sender.setAdjustData(..., editor.senderAdjustData(), ...);
//
// Main thread only.
class KRAdjustSenderViewController : public KRBaseViewController,
                                     public KRSenderAdjustItemDelegate,
                                     public KRAdjustAreaViewDelegate
{
    Q_OBJECT

public:
    // The editor of the design's sender block; a design without one shows an empty area.
    explicit KRAdjustSenderViewController(std::shared_ptr<KRTemplateInfo> templateInfo, QWidget* parent = nullptr);
    ~KRAdjustSenderViewController() override;

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KRTemplateInfo>& templateInfo() const { return mTemplateInfo; }
    // The editor's own copy of the sender it shows.
    const KRSenderDataInfo& senderData() const { return mSenderData; }
    const KRFontDataInfo& fontInfo() const { return mFontInfo; }
    // While set, a press still selects a box but does not drag it.
    bool isProhibitedEdit() const { return mIsProhibitedEdit; }
    void setIsProhibitedEdit(bool prohibited) { mIsProhibitedEdit = prohibited; }
    const std::shared_ptr<KRAdjustAreaView>& adjustView() const { return mAdjustView; }
    ViewHostWidget* adjustHostView() const;
    KRNumberStepper* fontStepper() const;
    // The background crop below the work space; none for a design without a background image.
    const std::shared_ptr<KRImageView>& backgroundImageView() const { return mBackgroundImageView; }
    // The block at its frame in the area, holding the postcode image and the boxes; none before
    // the first rebuild.
    const std::shared_ptr<KRFlipView>& workSpace() const { return mWorkSpace; }
    const std::shared_ptr<KRSenderAdjustItem>& selectedItem() const { return mSelectedItem; }
    // The boxes, back to front.
    QList<std::shared_ptr<KRSenderAdjustItem>> items() const;

    // ---------------------------------------------------------------- Operations
    // Shows a copy of the sender in the font: its saved arrangement for this design when there is
    // one, else the default arrangement. The selection is cleared.
    void updateWithSenderData(const KRSenderDataInfo& senderData, const KRFontDataInfo& fontInfo);
    // Re-fonts and recolours the boxes in place; positions and sizes stay.
    void updateWithFontInfo(const KRFontDataInfo& fontInfo);
    // One entry per box, keyed by its field identifier: "Content", "FontSize", "ObjectInfo".
    QJsonObject senderAdjustData() const;
    // Moves the selected box by one point for the arrow-key types (up, right, down, left); other
    // types and no selection move nothing.
    void moveItemWithEventType(unsigned type);
    // Back to the default arrangement.
    void adjustResetDidClick();

    // ---------------------------------------------------------------- Delegate answers
    // Selects the pressed box; yes when it may be dragged.
    bool adjustItemDidClic(KRSenderAdjustItem& item) override;
    // A press beside the boxes clears the selection.
    void viewDidClick() override;
    // A new font size (points) for the selected box.
    void stepperChangeValue(double value);

private:
    void loadView();
    // The design's sender block the editor arranges.
    std::shared_ptr<KRTemplateSender> baseTemplateSender() const;
    // View points per print unit.
    double viewScale() const;
    // The block on the paper (print units, origin at the paper's top-left corner).
    QRectF senderPrintFrame() const;
    // The block in the area, centred.
    QRectF senderViewFrame() const;
    // The piece of the design's background image behind the block; null without a background.
    QImage backgroundImage() const;
    void updateBackground();
    // The design's sender block showing the editor's sender in the font, at the editor's scale.
    std::shared_ptr<KRSenderObject> senderBlock(const KRFontDataInfo& fontInfo) const;
    void addPostcodeImage(const KRSenderObject& block, qsizetype index);
    void deselect();
    void updateControls();

    std::unique_ptr<Ui::KRAdjustSenderViewController> mUi;
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    std::shared_ptr<KRTemplateSender> mBaseSender;
    KRSenderDataInfo mSenderData;
    KRFontDataInfo mFontInfo;
    bool mIsProhibitedEdit = false;
    std::shared_ptr<KRAdjustAreaView> mAdjustView;
    std::shared_ptr<KRImageView> mBackgroundImageView;
    std::shared_ptr<KRFlipView> mWorkSpace;
    std::shared_ptr<KRSenderAdjustItem> mSelectedItem;
};
