#pragma once

#include <cstdint>

// What the print log says of an address, stored as a number in the address book and its CSV
// exports. Printed and mourning addresses are not selected for printing again.
enum class KRPrintLog : uint16_t {
    notPrinted = 0,
    printed = 1,
    mourning = 2,
};
