#pragma once

#include "KRInspectorOperations.h"
#include "KRStandardEditOperation.h"

// The inspectors' operations carried out by the edit session: the selection and its capabilities
// and the detail changes by the object operations (KRObjectOperation), the standard edit panel's
// commands and its update notices by KRStandardEditOperation, the undo history by
// KRUndoRedoManager. The program installs one at start-up. Main thread only.
class KREditSessionInspectorOperations : public KRInspectorOperations, private KRStandardEditReplyDelegate
{
public:
    KREditSessionInspectorOperations() = default;
    ~KREditSessionInspectorOperations() override;

    KRObjectList selectedObjects() override;
    bool canEditDetail() override;
    bool canRotate() override;
    bool canAligin() override;
    bool canApplyAllPhotos() override;
    bool expandButtonEnable() override;
    bool shrinkButtonEnable() override;
    bool moveUpButtonEnable() override;
    bool moveDownButtonEnable() override;
    bool rotateButtonEnable() override;
    bool moveCenterEnable() override;
    bool deleteButtonEnable() override;

    void changeDetailWithType(KRDetailType type, double value) override;
    void selectObjectDidChangeProperty() override;
    void selectObjectDidEdit() override;
    void executeEasyOperationWithType(KREasyEditType type) override;
    void executeAlignOperationWithType(KRAlignType type) override;
    void executeApplyAllPhotos() override;
    // The panel is told through the standard edit operation's reply delegate, which this becomes.
    void setReplyDelegate(KRInspectorReplyDelegate* delegate) override;
    KRInspectorReplyDelegate* replyDelegate() override { return mReplyDelegate; }
    void addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) override;
    void changePhotoFrameMargin(KRVergeType type, qint64 width) override;
    void clearRecords() override;
    void trimSelectedObject() override;
    void photoReplaceSelectObject() override;

private:
    void objectDidUpdate() override;

    KRInspectorReplyDelegate* mReplyDelegate = nullptr;
};
