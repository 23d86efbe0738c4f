#pragma once

#include <cstdint>

// Which pages of a design a print covers, as the print settings' pop-up offers it. A number the
// pop-up does not know prints all pages.
enum class KRPrintPage : uint64_t {
    allPages = 0,
    currentPage = 1,
};
