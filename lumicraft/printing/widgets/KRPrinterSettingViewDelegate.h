#pragma once

#include <cstdint>
#include <functional>

class KRPrinterSettingView;

// The owner of the print-settings panel (the edit page). Every operation is optional: the defaults
// do nothing, and the two that answer tell whether the delegate handles them.
class KRPrinterSettingViewDelegate
{
public:
    virtual ~KRPrinterSettingViewDelegate() = default;

    virtual void printSettingDidClose() { }
    virtual void printerDidChangeBySettingView(KRPrinterSettingView& view) { (void)view; }
    virtual void drawOutlineDidChange(bool drawsOutline) { (void)drawsOutline; }
    // The user confirmed a new paper size: the pages follow it, then didFinish runs on the main
    // thread. NO when the delegate does not change paper sizes.
    virtual bool paperSizeDidChange(int64_t paperSizeID, const std::function<void()>& didFinish)
    {
        (void)paperSizeID;
        (void)didFinish;
        return false;
    }
    // The date check box changed; NO when the delegate does not show dates.
    virtual bool showDateDidChange(bool showsDate)
    {
        (void)showsDate;
        return false;
    }
};
