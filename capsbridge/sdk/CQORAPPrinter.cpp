#include "CQORAPPrinter.h"

#include <cups/cups.h>

#include <cstdlib>

namespace {

CQORAPPrinter printerOf(const cups_dest_t& destination)
{
    CQORAPPrinter printer;
    printer.printerID = destination.name;
    const char* info = cupsGetOption("printer-info", destination.num_options, destination.options);
    printer.displayName = info && *info ? info : destination.name;
    const char* type = cupsGetOption("printer-type", destination.num_options, destination.options);
    printer.isRemote = type && (std::strtol(type, nullptr, 10) & CUPS_PRINTER_REMOTE) != 0;
    return printer;
}

}  // namespace

std::optional<std::vector<CQORAPPrinter>> CQORAPPrinter::printerList(std::string* defaultPrinterID)
{
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    std::vector<CQORAPPrinter> printers;
    for (int index = 0; index < count; ++index) {
        const cups_dest_t& destination = destinations[index];
        if (destination.instance)
            continue;
        printers.push_back(printerOf(destination));
        if (defaultPrinterID && destination.is_default)
            *defaultPrinterID = destination.name;
    }
    cupsFreeDests(count, destinations);
    return printers;
}

std::optional<CQORAPPrinter> CQORAPPrinter::printerWithID(const std::string& printerID)
{
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerID.c_str(), nullptr);
    if (!destination)
        return std::nullopt;
    CQORAPPrinter printer = printerOf(*destination);
    cupsFreeDests(1, destination);
    return printer;
}

std::optional<std::string> CQORAPPrinter::defaultPrinterID()
{
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destination)
        return std::nullopt;
    std::string name = destination->name;
    cupsFreeDests(1, destination);
    return name;
}
