#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QMimeData;

// The area of the tool's window that takes files dragged from a file manager ("text/uri-list"):
// a drag is accepted while dropping is enabled, nothing prints and at least one dragged item is a
// photo, a PDF document or a folder (which the user is told cannot print); a drop then hands on
// every dragged path, unsupported ones included (the print manager sorts them). Draws the drop-area picture above its centre.
class KRDropView : public QWidget
{
    Q_OBJECT
public:
    explicit KRDropView(QWidget* parent = nullptr);

    bool draggingEnable() const { return mDraggingEnable; }
    void setDraggingEnable(bool enable) { mDraggingEnable = enable; }
    // Asked at every drag whether a job set runs; none: never.
    void setPrintingCheck(std::function<bool()> isPrinting) { mIsPrinting = std::move(isPrinting); }

    // The local file paths the drag carries.
    static QStringList dragItems(const QMimeData* data);
    // Whether a drag of these data would be taken now.
    bool acceptsDrag(const QMimeData* data) const;

signals:
    void didDropedItems(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Accepts the drag as a copy, or refuses it; says which.
    bool takeDrag(QDropEvent* event) const;

    bool mDraggingEnable = true;
    std::function<bool()> mIsPrinting;
};
