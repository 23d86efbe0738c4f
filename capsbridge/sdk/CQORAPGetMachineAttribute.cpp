/*
 * Answers printer attributes by key, as text. A fixed table is searched first and needs no printer
 * data; four further keys are read from the opened PPD, whose own status is passed back.
 */
#include "CQORAPGetMachineAttribute.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"
#include "CQORAPDataManagerSystem.h"

#include <utility>

namespace {

// The attributes that have one value for every driverless printer.
const std::pair<const char*, const char*> kFixedAttributes[] = {
    {"PortName", "TCP/IP"},
    {"HostName", ""},
    {"InkSetNumCur", "0"},
    {"QORAPISupportLevel", "1"},
    {"PrintGamma", "220"},
    {"VarnelParam", "3"},
    {"PrinterType", "1"},
    {"PrinterTypeEx", "1"},
    {"PrinterTypeCD", "0"},
    {"PrinterYear", "2012"},
    {"HalvexPrintSupportFunc", "3"},
    {"PrinterTypeVivora", "9"},
    {"PrinterTypeZR", "0"},
    {"PrinterTypeICCProfile", "0"},
    {"PrinterTypeInkSet", "0"},
    {"PrinterTypeDoubleSided", "0"},
    {"ExtensionFunction", "8"},
    {"PrinterTypeZR2004", "0"},
    {"CutTop", "0"},
    {"CutBottom", "0"},
    {"CDCenterX", "0"},
    {"CDCenterY", "0"},
    {"PrinterAppend", "1"},
    {"IsVRGB", "0"},
    {"IsROllPrint", "0"},
    {"VivoraColorSpace", "3"},
    {"IsAdobeRGB", "0"},
    {"TrimMode", "-1"},
};

}  // namespace

int CQORAPGetMachineAttribute::onOperation(const std::string& key, std::string& value)
{
    // Names must match exactly, including case. "PrintGamma" gives "220" here and returns before
    // the PPD is looked at.
    for (const auto& [name, fixed] : kFixedAttributes) {
        if (key == name) {
            value = fixed;
            return CMorvaneResult::kSuccess;
        }
    }
    // Checked before the PPD is fetched, so an unknown key is a bad argument whether or not a PPD
    // is open. A new PPD key must be added both here and in the chain below, or it would end in
    // the final cupsFax call.
    const bool readsPPD = key == "DeviceID" || key == "APAirPrint" || key == "Manufacturer" || key == "cupsFax";
    if (!readsPPD)
        return CMorvaneResult::kBadArgument;
    const auto file = getDataManagerSystem().ppdFileType();
    if (!file)
        return CMorvaneResult::kCannotCreate;
    if (key == "DeviceID")
        return file->deviceID(value);
    if (key == "APAirPrint")
        return file->apAirPrint(value);
    if (key == "Manufacturer")
        return file->manufacturer(value);
    return file->cupsFax(value);
}
