#pragma once

#include "KRDisableView.h"

#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class KREditingTextView;
class KRTextObject;

// The in-place text editor: a translucent cover over the whole canvas that blocks every mouse, key,
// gesture and wheel event to what lies beneath, with a framed plain-text view over the edited text
// object, upright and centred where the object is. A text holds at most 400 UTF-16 units; more
// is cut, with one alert at a time. A click on the cover outside the text view ends editing and hands the
// string to the completion. Main thread only.
class KRTextEditView : public KRDisableView
{
    Q_OBJECT

public:
    using FinishBlock = std::function<void(const QString& text)>;

    explicit KRTextEditView(QWidget* parent = nullptr);

    // The widget hosting the object's view tree: the object's window coordinates are its own.
    void setObjectHost(QWidget* host) { mObjectHost = host; }
    // Starts editing text; didFinish gets the string when editing ends.
    void editingTextWithObject(const std::shared_ptr<KRTextObject>& text, FinishBlock didFinish);
    // The text view's frame in the cover: the object's bounds size, unturned, centred on its turned
    // centre; empty without an object.
    QRectF textViewFrame() const;
    // Sets the text view's frame again (the canvas laid out).
    void updateView();
    // Ends editing: the menus leave text editing, the text view goes and the completion gets its
    // string.
    void endTextEdit();

    KREditingTextView* textView() const { return mTextView; }
    const std::shared_ptr<KRTextObject>& object() const { return mObject; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void editStart();
    void editDidEnd();
    void textDidChange();

    KREditingTextView* mTextView = nullptr;
    std::shared_ptr<KRTextObject> mObject;
    FinishBlock mDidFinish;
    QPointer<QWidget> mObjectHost;
};
