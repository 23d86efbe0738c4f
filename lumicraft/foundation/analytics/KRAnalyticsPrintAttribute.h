#pragma once

#include "KRPrintPage.h"

#include <QString>

#include <optional>

// Where a print job came from, sent as the print event's print type.
enum class KRPrintType : quint64 {
    newEdit = 0,        // a design edited from a template
    reEdit = 1,         // a saved project opened again
    discTest = 2,       // a test print on a disc
    cardTest = 3,       // a test print on an ID card
    toolPrintDrop = 4,  // images dropped on the print tool
    toolPrintClip = 5,  // a screen clip of the print tool
    toolClipEdit = 6,   // a screen clip edited in the application
    galleryPrint = 7,   // a design opened from the design gallery
    artwell = 8,        // a design opened from the web template service
};

// What a printing screen tells analytics about one print job.
struct KRAnalyticsPrintAttribute
{
    std::optional<QString> paperSizeSN;            // paper short name ("A4", "KG", ...)
    std::optional<QString> templateID;             // template id of the printed design
    quint64 printPageCount = 0;                    // pages of the design
    quint64 printCount = 0;                        // sheets printed: pages to print times copies
    KRPrintType printType = KRPrintType::newEdit;
    KRPrintPage printPage = KRPrintPage::allPages;
    quint64 printSettingChenged = 0;               // bits of the print settings the user changed
    std::optional<QString> openSaveFormatVersion;  // format of the opened project
};
