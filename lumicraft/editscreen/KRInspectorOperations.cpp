/*
 * Holds the shared inspector operations through KRInstalledService and supplies a set that does
 * nothing for the time before installation. Inspectors can call shared() at any time without a
 * null check: queries then answer empty, false or null, and commands return without effect. Such a
 * command is not queued, so it is lost when the real operations are installed later.
 */
#include "KRInspectorOperations.h"

#include "KRInstalledService.h"

namespace {
// Before the edit session is installed: nothing is selected, allowed or done.
class UnsetInspectorOperations : public KRInspectorOperations
{
public:
    KRObjectList selectedObjects() override { return {}; }
    bool canEditDetail() override { return false; }
    bool canRotate() override { return false; }
    bool canAligin() override { return false; }
    bool canApplyAllPhotos() override { return false; }
    bool expandButtonEnable() override { return false; }
    bool shrinkButtonEnable() override { return false; }
    bool moveUpButtonEnable() override { return false; }
    bool moveDownButtonEnable() override { return false; }
    bool rotateButtonEnable() override { return false; }
    bool moveCenterEnable() override { return false; }
    bool deleteButtonEnable() override { return false; }
    void changeDetailWithType(KRDetailType, double) override { }
    void selectObjectDidChangeProperty() override { }
    void selectObjectDidEdit() override { }
    void executeEasyOperationWithType(KREasyEditType) override { }
    void executeAlignOperationWithType(KRAlignType) override { }
    void executeApplyAllPhotos() override { }
    // The panel is not remembered, and replyDelegate() goes on answering null. A panel set before
    // installation must be set again afterwards to receive updates.
    void setReplyDelegate(KRInspectorReplyDelegate*) override { }
    KRInspectorReplyDelegate* replyDelegate() override { return nullptr; }
    void addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>&) override { }
    void changePhotoFrameMargin(KRVergeType, qint64) override { }
    void clearRecords() override { }
    void trimSelectedObject() override { }
    void photoReplaceSelectObject() override { }
};
}  // namespace

KRInspectorOperations& KRInspectorOperations::shared()
{
    // The type argument names the fallback class. A new pure virtual in the interface needs an
    // override there too, or this no longer compiles.
    return KRInstalledService<KRInspectorOperations>::shared<UnsetInspectorOperations>("KRInspectorOperations");
}

void KRInspectorOperations::install(std::shared_ptr<KRInspectorOperations> operations)
{
    KRInstalledService<KRInspectorOperations>::install(std::move(operations));
}
