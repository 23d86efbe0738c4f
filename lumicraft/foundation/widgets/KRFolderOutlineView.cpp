#include "KRFolderOutlineView.h"

#include <QMouseEvent>

KRFolderOutlineView::KRFolderOutlineView(QWidget* parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusPolicy(Qt::ClickFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
}

void KRFolderOutlineView::mousePressEvent(QMouseEvent* event)
{
    // An empty selection is not allowed: a press outside every row changes nothing.
    if (!indexAt(event->position().toPoint()).isValid())
        return;
    QTreeView::mousePressEvent(event);
}
