#pragma once

#include "KRBaseWindowController.h"
#include "KRTrimArea.h"

#include <QList>
#include <QSize>

#include <functional>
#include <memory>

class KRAdditionalImageObject;
class KREditView;
class KRImageView;
class KRSquareButton;
class KRTrimAreaBackView;
class ViewHostWidget;
namespace Ui {
class KRTrimWindowController;
}

// The trimming sheet of a free image: the image fitted into the preview, a crop frame with four
// corner knobs over it, a veil over what lies outside the crop, and ten buttons for the mask shape
// (the plain rectangle and the masks 2 to 10). OK gives the image the crop, the shape and the size
// that follows from them; Cancel, or OK on a crop of 6 points or less, leaves it as it was.
// One controller per sheet. Main thread only.
//
// Usage:
//   auto controller = std::make_shared<KRTrimWindowController>();
//   controller->trimWithImageObject(image, [controller](bool trimmed) { ... });
class KRTrimWindowController : public KRBaseWindowController, public KRTrimAreaDelegate
{
    Q_OBJECT

public:
    explicit KRTrimWindowController(QObject* parent = nullptr);
    ~KRTrimWindowController() override;

    // Opens the sheet over image on the main window; didFinish gets YES after OK, NO otherwise.
    void trimWithImageObject(const std::shared_ptr<KRAdditionalImageObject>& image,
                             const std::function<void(bool trimmed)>& didFinish);

    // ---------------------------------------------------------------- Actions
    void patternDidSelect(KRSquareButton* button);
    // Stores the shape, shows its mask in the crop and switches on the one matching button.
    void updatetrimmingPattern(quint64 type);
    void updatePatternButton();
    void okDidClick();
    void cancelDidClick();
    // Gives the image the crop of the frame and the size that follows from it.
    void doTrimmig();
    void trimAreaDidUpdate(KRTrimArea& area) override;

    // ---------------------------------------------------------------- Properties
    bool isEdited() const { return mIsEdited; }
    bool isNewCreation() const { return mIsNewCreation; }
    quint64 trimmingType() const { return mTrimmingType; }
    const std::shared_ptr<KRAdditionalImageObject>& imageObject() const { return mImageObject; }
    // The preview area, the veil over it, the fitted image in it and the crop frame on the veil;
    // null until the sheet has been built.
    const std::shared_ptr<KREditView>& trimmingSpace() const { return mTrimmingSpace; }
    const std::shared_ptr<KRTrimAreaBackView>& trimBackView() const { return mTrimBackView; }
    const std::shared_ptr<KRImageView>& trimmingImageView() const { return mTrimmingImageView; }
    const std::shared_ptr<KRTrimArea>& trimArea() const { return mTrimArea; }
    // The widget showing the preview and the ten pattern buttons in their order.
    ViewHostWidget* trimmingSpaceWidget() const;
    const QList<KRSquareButton*>& patternButtons() const { return mPatternButtons; }

protected:
    void setupWindow(QDialog* window) override;
    // Builds the preview and the crop frame.
    void windowDidLoad() override;

private:
    std::unique_ptr<Ui::KRTrimWindowController> mUi;
    bool mIsEdited = false;
    bool mIsNewCreation = false;
    std::shared_ptr<KREditView> mTrimmingSpace;
    std::shared_ptr<KRTrimAreaBackView> mTrimBackView;
    std::shared_ptr<KRTrimArea> mTrimArea;
    std::shared_ptr<KRAdditionalImageObject> mImageObject;
    std::shared_ptr<KRImageView> mTrimmingImageView;
    quint64 mTrimmingType = 0;
    QList<KRSquareButton*> mPatternButtons;
    // The pixel size of the image shown, read once when the sheet is built.
    QSize mImagePixelSize;
};
