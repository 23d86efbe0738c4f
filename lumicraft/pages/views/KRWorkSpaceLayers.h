#pragma once

#include <QList>
#include <QRectF>

#include <memory>
#include <optional>

class KRBackgroundPatternView;
class KREditView;
class KRImageView;
class KRObject;

// One work space of a page as the page's hit test and output read it: the view that holds its
// layers (the page itself, or a card of the ID-card tray), where that view lies on the page, and
// its layers. The holder's subviews are its photo slots, their captions and the date captions;
// the frames of slots and objects are in the holder's coordinates. A page hands its work spaces
// over as these and keeps no copy of what is done with them.
struct KRWorkSpaceLayers
{
    const KREditView* holder = nullptr;
    // The holder's frame on the page, the part of the page it answers for; none when the holder is
    // the page itself, which answers for every point in its own coordinates.
    std::optional<QRectF> frameOnPage;
    std::shared_ptr<KRBackgroundPatternView> pattern;
    // The background image over the slots; none when there is none, or it is not printed.
    std::shared_ptr<KRImageView> background;
    // The layout objects of the work space, bottom to top.
    QList<std::shared_ptr<KRObject>> objects;
};
