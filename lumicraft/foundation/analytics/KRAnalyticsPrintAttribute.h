#pragma once

#include <QString>

#include <optional>

// What a printing screen tells analytics about one print job.
struct KRAnalyticsPrintAttribute
{
    std::optional<QString> paperSizeSN;            // paper short name ("A4", "KG", ...)
    std::optional<QString> templateID;             // template id of the printed design
    quint64 printPageCount = 0;                    // pages of the design
    quint64 printCount = 0;                        // sheets printed: pages to print times copies
    quint64 printType = 0;                         // 0 "NewEdit" ... 8 "Artwell"
    quint64 printPage = 0;                         // 1 the current page only, otherwise all pages
    quint64 printSettingChenged = 0;               // bits of the print settings the user changed
    std::optional<QString> openSaveFormatVersion;  // format of the opened project
};
