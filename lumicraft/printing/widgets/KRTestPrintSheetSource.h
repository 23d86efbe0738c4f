#pragma once

#include "KRPrintPageSource.h"

#include <functional>
#include <memory>

class KRPrinterManager;
class ViewNode;

// The test print as a print run prints it: one upright sheet of the selected paper on which the
// test view is scaled to fit the print view's frame (PrintView: the page rectangle with margins,
// lying at the printable part's origin on the paper as the test views are laid out; the
// borderless image frame without) and centred, cut at that frame, drawn as the view's own vector
// drawing. The sheet lands at the same place on the paper on every printer. Main thread, as every
// page source.
class KRTestPrintSheetSource : public KRPrintPageSource
{
public:
    // makeView: a new test view, in print units, each time it is called (none when it cannot be made).
    KRTestPrintSheetSource(KRPrinterManager& printerManager, std::function<std::shared_ptr<ViewNode>()> makeView);

    int pageCount() const override { return 1; }
    std::shared_ptr<ViewNode> printView(int index) override;
    KROrientation pageOrientation(int) override { return KROrientation::portrait; }

private:
    KRPrinterManager& mPrinterManager;
    std::function<std::shared_ptr<ViewNode>()> mMakeView;
};
