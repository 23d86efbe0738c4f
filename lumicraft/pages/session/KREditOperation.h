#pragma once

#include <QPointF>
#include <QRectF>

#include <atomic>
#include <memory>

class KRObject;
class KRPhotoFrame;
class ViewNode;

// What the selection frames, frame slots, object operations and the disc and card panes ask of
// the view that shows the current page. Points are window coordinates; the delegate converts them.
// Every operation defaults to the answer given when no delegate is set (null, 0, nothing). A
// delegate is not owned; it takes itself out when destroyed. Main thread only.
class KREditOperationDelegate
{
public:
    virtual ~KREditOperationDelegate();

    // The topmost layout object of the current page at point.
    virtual std::shared_ptr<KRObject> topObjectOfPoint(const QPointF& /*point*/) { return nullptr; }
    // Selects the objects lying wholly inside rect (the page's superview's coordinates).
    virtual void selectObjectWithAreaRect(const QRectF& /*rect*/) { }
    // The topmost frame slot of the current page at point.
    virtual std::shared_ptr<KRPhotoFrame> photoFrameOfPoint(const QPointF& /*point*/) { return nullptr; }
    // The topmost selection frame at point.
    virtual std::shared_ptr<ViewNode> topViewOfPoint(const QPointF& /*point*/) { return nullptr; }
    // Shows (isDragging) or hides the drop feedback of a frame-photo drag at point.
    virtual void photoFrameIsDragging(bool /*isDragging*/, const QPointF& /*point*/) { }
    // The number of image frames of the current page's layout.
    virtual quint64 hasCurrentPageImageFrameCount() { return 0; }
    virtual void discSettingDidChange() { }
    virtual void cardSettingDidChange() { }
};

// Carries hit tests, area selection, the frame-photo drag feedback, the image-frame count and the
// disc and card setting changes to the edit area. Only forwards: without a delegate nothing
// happens and questions get an empty answer. Main thread only.
class KREditOperation
{
public:
    static KREditOperation& sharedOperation();

    std::shared_ptr<KRObject> topObjectOfPoint(const QPointF& point) const;
    std::shared_ptr<ViewNode> topViewOfPoint(const QPointF& point) const;
    std::shared_ptr<KRPhotoFrame> photoFrameOfPoint(const QPointF& point) const;
    void photoFrameIsDragging(bool isDragging, const QPointF& point) const;
    quint64 hasPageImageFrameCount() const;
    void updateDiscSettings() const;
    void updateCardSetting() const;
    void selectObjectWithAreaRect(const QRectF& rect) const;

    // Not owned; the last setter wins.
    KREditOperationDelegate* delegate() const { return mDelegate.load(); }
    void setDelegate(KREditOperationDelegate* delegate) { mDelegate.store(delegate); }
    // Takes delegate out when it is the one set.
    void forgetDelegate(const KREditOperationDelegate* delegate);

private:
    KREditOperation() = default;

    std::atomic<KREditOperationDelegate*> mDelegate{nullptr};
};
