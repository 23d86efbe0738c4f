#pragma once

#include <optional>
#include <string>
#include <vector>

// A print queue of the CUPS server: its name (the printer ID), display name and whether it is
// reached through another computer.
struct CQORAPPrinter
{
    std::string printerID;
    std::string displayName;  // "printer-info", or the queue name when it has none
    bool isRemote = false;

    // Every queue of the server (instances left out), in the server's order; the name of the
    // default queue goes to defaultPrinterID when asked for. None when the server cannot be asked.
    static std::optional<std::vector<CQORAPPrinter>> printerList(std::string* defaultPrinterID);
    // The queue of that name; none when the server does not know it.
    static std::optional<CQORAPPrinter> printerWithID(const std::string& printerID);
    // The name of the server's default queue; none when it has none.
    static std::optional<std::string> defaultPrinterID();
};
