#pragma once

#include "KROrientation.h"

#include <QList>
#include <QtGlobal>

#include <memory>

class ViewNode;

// The pages a print run prints, as narrow as the run needs them. Called on the main thread only.
class KRPrintPageSource
{
public:
    virtual ~KRPrintPageSource() = default;

    virtual int pageCount() const = 0;
    // The page's print view at scale 1.0 on a sheet the size of the paper, placed where it prints,
    // in print units: a tree of its own, which nothing else holds or changes afterwards, so it may
    // be drawn on another thread. None when the page cannot be drawn.
    virtual std::shared_ptr<ViewNode> printView(int index) = 0;
    // The orientation of the page's layout: portrait, anything else prints as landscape.
    virtual KROrientation pageOrientation(int index) = 0;
    // The page's ID cards one to an upright sheet of a card's size, trees of their own as
    // printView()'s, for a printer's card paper; none for a page without cards.
    virtual QList<std::shared_ptr<ViewNode>> cardSheets(int) { return {}; }
};
