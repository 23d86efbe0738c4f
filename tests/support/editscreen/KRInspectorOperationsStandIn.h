/*
 * Stands in for the edit session by answering queries from public fields and writing requests down
 * instead of carrying them out. A test sets the fields first, lets the code under test call the
 * interface, then compares calls, which keeps the order of the requests. No request alters
 * selected or the capability fields, so answers change only when the test changes them.
 */
#pragma once

#include "KRInspectorOperations.h"

#include <QString>
#include <QStringList>

#include <memory>

class KRContentsObjectInfo;

// The edit session as a test sets it: the selection and every capability answer are fields, and
// each change asked for is recorded in calls as text ("detail 1 360", "easy 3", "align 5",
// "applyAll", "changed", "edited", "stamp <path>", "margin 0 43", "clearRecords", "trim", "replace").
class KRInspectorOperationsStandIn : public KRInspectorOperations
{
public:
    KRObjectList selected;
    bool editDetail = false;
    bool rotate = false;
    bool align = false;
    bool applyAllPhotos = false;
    // One switch for all seven button queries, from expanding to deleting; they cannot be set
    // apart.
    bool buttonsEnabled = false;
    QStringList calls;
    QList<std::shared_ptr<KRContentsObjectInfo>> stamps;

    KRObjectList selectedObjects() override { return selected; }
    bool canEditDetail() override { return editDetail; }
    bool canRotate() override { return rotate; }
    bool canAligin() override { return align; }
    bool canApplyAllPhotos() override { return applyAllPhotos; }
    bool expandButtonEnable() override { return buttonsEnabled; }
    bool shrinkButtonEnable() override { return buttonsEnabled; }
    bool moveUpButtonEnable() override { return buttonsEnabled; }
    bool moveDownButtonEnable() override { return buttonsEnabled; }
    bool rotateButtonEnable() override { return buttonsEnabled; }
    bool moveCenterEnable() override { return buttonsEnabled; }
    bool deleteButtonEnable() override { return buttonsEnabled; }
    void changeDetailWithType(KRDetailType type, double value) override
    {
        // The value is written with up to six significant digits: 360 gives "360", 0.5 gives
        // "0.5", but 1234567 gives "1.23457e+06".
        calls.append(QStringLiteral("detail %1 %2").arg(unsigned(type)).arg(value));
    }
    void selectObjectDidChangeProperty() override { calls.append(QStringLiteral("changed")); }
    void selectObjectDidEdit() override { calls.append(QStringLiteral("edited")); }
    void executeEasyOperationWithType(KREasyEditType type) override
    {
        calls.append(QStringLiteral("easy %1").arg(quint64(type)));
    }
    void executeAlignOperationWithType(KRAlignType type) override
    {
        calls.append(QStringLiteral("align %1").arg(quint64(type)));
    }
    void executeApplyAllPhotos() override { calls.append(QStringLiteral("applyAll")); }
    void setReplyDelegate(KRInspectorReplyDelegate* delegate) override { reply = delegate; }
    KRInspectorReplyDelegate* replyDelegate() override { return reply; }
    void addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) override
    {
        // The object is kept in stamps because the text entry is the bare word; the first "stamp"
        // in calls belongs to stamps[0], and so on.
        stamps.append(objectInfo);
        calls.append(QStringLiteral("stamp"));
    }
    void changePhotoFrameMargin(KRVergeType type, qint64 width) override
    {
        calls.append(QStringLiteral("margin %1 %2").arg(qint64(type)).arg(width));
    }
    // Recorded like any other request: it does not empty calls, which a test must do itself to
    // start afresh.
    void clearRecords() override { calls.append(QStringLiteral("clearRecords")); }
    void trimSelectedObject() override { calls.append(QStringLiteral("trim")); }
    void photoReplaceSelectObject() override { calls.append(QStringLiteral("replace")); }

    // Null until setReplyDelegate() is called. The pointer is only stored and handed back, never
    // deleted here, so the delegate must outlive its use.
    KRInspectorReplyDelegate* reply = nullptr;
};
