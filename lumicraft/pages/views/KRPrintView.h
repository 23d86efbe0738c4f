#pragma once

#include "KREditView.h"

#include <QImage>

#include <memory>

// The root view of every printed page: a sheet in print units at scale 1.0 whose subviews are the
// print copies of a page's layers.
class KRPrintView : public KREditView
{
public:
    // A sheet with frame and printing frame (0, 0, width, height), print units.
    static std::shared_ptr<KRPrintView> initWithSize(double width, double height);
    // The sheet rendered for print (one pixel per print unit), turned a quarter turn clockwise: the
    // source's bottom-left pixel becomes the top-left one. A null image for an empty sheet.
    QImage createPrintRotateImage();

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRPrintView>(); }
};
