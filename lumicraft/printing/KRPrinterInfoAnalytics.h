#pragma once

#include "analytics/KRAnalyticsPrinterRecord.h"

class KRPrinterInfo;

namespace KRPrinterInfoAnalytics {

// What the print event reports of the printer: model, driver kind, margins and the current choices.
KRAnalyticsPrinterRecord analyticsRecord(const KRPrinterInfo& printer);

}  // namespace KRPrinterInfoAnalytics
