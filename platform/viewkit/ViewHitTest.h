#pragma once

#include <QPointF>

class ViewNode;

// Hit testing over node geometry. Points are given in the coordinates of the node's superview
// (window coordinates for a root). A node's bounds contain a point on their minimum edges and
// not on their maximum edges.
namespace ViewHitTest {

// Whether point lies inside node's turned bounds.
bool containsPoint(const ViewNode& node, const QPointF& point);

// The topmost visible node of the tree under point: node itself or its deepest descendant whose
// bounds contain the point, subviews tested from the top down. Subviews are tested only inside
// their superview's bounds. Null when point is outside node or node is hidden.
ViewNode* deepestNodeAt(ViewNode& node, const QPointF& point);

}  // namespace ViewHitTest
