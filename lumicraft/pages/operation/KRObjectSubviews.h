#pragma once

#include "KRObject.h"

#include <QList>

#include <memory>

class ViewNode;

// The layout objects among container's subviews, bottom to top.
QList<std::shared_ptr<KRObject>> KRObjectSubviews(const ViewNode& container);
// Orders container's subviews by zIndex (KRObjectSort), stably; subviews that are not layout
// objects keep their places relative to their neighbours.
void KRSortObjectSubviews(ViewNode& container);
