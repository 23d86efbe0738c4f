#pragma once

#include <QtGlobal>

// The edit modes of the edit session, chosen by the function of the loaded design. Objects ask for
// the mode through their context; the edit session stores it; the print settings tell some apart.
enum class KREditMode : quint64 {
    layout = 0,           // "LA" and every unknown function
    quickEdit = 1,        // one clipped image; set by the application shell
    discLabel = 2,        // "DL"
    discCase = 3,         // "DC"
    indexPrint = 4,       // "IN"
    postcardAddress = 5,  // "PA": one page per selected address
    characterNenga = 6,   // "CN"
    card = 7,             // "CA"
    idCard = 8,           // "IC"
    photoBook = 9,        // "PB"
    idPhoto = 10,         // "IP"
};
