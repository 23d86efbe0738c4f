/*
 * Finds the node under a point, front subview first. Each level maps the point through the inverse
 * of the node's transform, so a turned node is tested as an upright rectangle.
 */
#include "ViewHitTest.h"

#include "ViewNode.h"

namespace {

bool boundsContain(const ViewNode& node, const QPointF& local)
{
    // QRectF::contains() would also accept the right and bottom edges. Here x = 10 between
    // neighbours spanning 0 to 10 and 10 to 20 belongs to the second alone.
    const QRectF bounds = node.bounds();
    return local.x() >= bounds.left() && local.x() < bounds.right() && local.y() >= bounds.top() && local.y() < bounds.bottom();
}

QPointF toLocal(const ViewNode& node, const QPointF& point)
{
    return node.transformToSuperview().inverted().map(point);
}

}  // namespace

bool ViewHitTest::containsPoint(const ViewNode& node, const QPointF& point)
{
    return boundsContain(node, toLocal(node, point));
}

ViewNode* ViewHitTest::deepestNodeAt(ViewNode& node, const QPointF& point)
{
    if (node.isHidden())
        return nullptr;
    const QPointF local = toLocal(node, point);
    if (!boundsContain(node, local))
        return nullptr;
    const auto& children = node.subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (ViewNode* hit = deepestNodeAt(**child, local))
            return hit;
    }
    return &node;
}
