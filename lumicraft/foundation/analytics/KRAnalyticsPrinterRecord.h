#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What analytics reads of the printer that printed: the printing library fills it from its printer
// record, since the foundation does not know that record.
struct KRAnalyticsPrinterRecord
{
    std::optional<QString> modelName;
    bool isDriverless = false;          // driven by the driverless library
    bool isMarginExists = false;        // prints with margins (false: borderless)
    int64_t feedSource = 0;             // value of the selected feed source, 0 when none is selected
    int64_t mediaType = 0;              // value of the selected media type, 0 when none is selected
    int64_t printQuality = 0;           // value of the selected print quality, 0 when none is selected
    std::optional<int64_t> autoDuplex;  // value of the selected automatic-duplex choice; none when the printer offers none
};
