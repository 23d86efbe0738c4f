#pragma once

// The simulated printers of the tool's tests (besides SimulatedPrinters.h's plain one).

// A photo printer that offers every default of the sets, and the plain one that lacks the photo ones.
inline const char kLPhotoPrinter[] = R"json({
  "queueId": "KM70_native", "displayName": "KM-70 Series (simulated)", "modelName": "KM-70 Series",
  "deviceId": "VARNEL KM-70 Series", "cupsQueue": "Varnel_KM70",
  "printerType": {"vivora": 9, "doubleSided": 0, "extensionFunction": 0},
  "captions": {"1": {"1": "Rear tray"}, "2": {"1": "A4", "4": "Letter", "70": "L", "74": "KG"},
               "3": {"0": "Plain paper", "65": "Photo paper"}, "4": {"1": "Draft", "2": "Standard"}},
  "combinations": [
    {"source": 1, "margin": 1, "size": [1, 4, 70, 74], "media": [0, 65], "quality": [1, 2], "feed": 1},
    {"source": 1, "margin": 2, "size": [70, 74], "media": [65], "quality": [2], "feed": 1}],
  "geometry": [{"size": 1, "margin": 1, "paper": [4209, 2976], "printable": [4109, 2896], "margins": [40, 50]}]
})json";

