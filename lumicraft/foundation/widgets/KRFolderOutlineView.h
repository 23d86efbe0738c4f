#pragma once

#include <QTreeView>

// The outline of the outline controllers: full-width rows without a header, no focus ring, and a
// selection that a click on empty space does not clear.
class KRFolderOutlineView : public QTreeView
{
    Q_OBJECT

public:
    explicit KRFolderOutlineView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
