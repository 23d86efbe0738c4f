/*
 * Filters layout objects out of a container's subviews and reorders those subviews by adding them
 * again in sorted order.
 */
#include "KRObjectSubviews.h"

#include "KRObjectSort.h"

#include <algorithm>
#include <vector>

QList<std::shared_ptr<KRObject>> KRObjectSubviews(const ViewNode& container)
{
    QList<std::shared_ptr<KRObject>> objects;
    for (const auto& view : container.subviews()) {
        if (auto object = std::dynamic_pointer_cast<KRObject>(view))
            objects.append(object);
    }
    return objects;
}

void KRSortObjectSubviews(ViewNode& container)
{
    // Sorts a separate vector, since the container's own list changes while views are added below.
    std::vector<std::shared_ptr<ViewNode>> views = container.subviews();
    std::stable_sort(views.begin(), views.end(), [](const auto& first, const auto& second) {
        const auto* a = dynamic_cast<const KRObject*>(first.get());
        const auto* b = dynamic_cast<const KRObject*>(second.get());
        return a && b && KRObjectSort(*a, *b) < 0;
    });
    // Relies on addSubview moving a view that is already in the container to the top, so the last
    // one added ends up frontmost.
    for (const auto& view : views)
        container.addSubview(view);
}
