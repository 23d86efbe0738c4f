#pragma once

#include "KRClipSelectionView.h"
#include "KRClipViewController.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>

#include <utility>

// Starts an area clip in the clip view and drags the area from one corner to the other on its
// overlay, as the user's mouse does; NO when the overlay did not come up.
inline bool dragAreaClip(KRClipViewController& clipView, QPoint from, QPoint to)
{
    clipView.startClip(KRClipType::area);
    if (!waitFor([&] { return clipView.selectionView() != nullptr; }))
        return false;
    KRClipSelectionView& overlay = *clipView.selectionView();
    for (const auto& [type, point] : {std::pair{QEvent::MouseButtonPress, from}, {QEvent::MouseButtonRelease, to}}) {
        QMouseEvent event(type, point, overlay.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&overlay, &event);
    }
    return true;
}
