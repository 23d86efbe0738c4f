/*
 * Asks the CUPS server about its queues. printerOf turns a destination into a record holding
 * copies of its strings, so the record outlives the destination it came from. printerList gathers
 * records through an enumeration callback, while the other two queries fetch a single destination
 * and free it before they return.
 */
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
    // printer-type is a decimal bit mask of which only the remote bit is read; a queue without the
    // option counts as local.
    printer.isRemote = type && (std::strtol(type, nullptr, 10) & CUPS_PRINTER_REMOTE) != 0;
    return printer;
}

}  // namespace

std::optional<std::vector<CQORAPPrinter>> CQORAPPrinter::printerList(std::string* defaultPrinterID)
{
    struct Found
    {
        std::vector<CQORAPPrinter> printers;
        std::string defaultPrinterID;
    } found;
    const auto collect = [](void* data, unsigned flags, cups_dest_t* destination) {
        auto& found = *static_cast<Found*>(data);
        if (!(flags & (CUPS_DEST_FLAGS_REMOVED | CUPS_DEST_FLAGS_ERROR)) && !destination->instance) {
            found.printers.push_back(printerOf(*destination));
            if (destination->is_default)
                found.defaultPrinterID = destination->name;
        }
        // Returning 1 keeps the enumeration going, also after a destination that was passed over.
        return 1;
    };
    // The server's queues and the user's default, without browsing the network for printers that
    // have no queue (they have no PPD either): a browse would hold every list for a quarter second.
    cupsEnumDests(CUPS_DEST_FLAGS_NONE, 0, nullptr, 0, CUPS_PRINTER_DISCOVERED, collect, &found);
    // An empty list alone is ambiguous: with a status up to IPP_STATUS_OK_CONFLICTING the server
    // has no queues, above it the query failed. Queues already collected are returned even after
    // an error.
    if (found.printers.empty() && cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    if (defaultPrinterID)
        *defaultPrinterID = found.defaultPrinterID;
    return found.printers;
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
    // A null name asks CUPS for the default destination.
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destination)
        return std::nullopt;
    std::string name = destination->name;
    cupsFreeDests(1, destination);
    return name;
}
