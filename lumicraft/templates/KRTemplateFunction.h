#pragma once

#include <QtGlobal>

// The purpose of a design, stored as a two-letter code in template and catalogue files. A code the
// reader does not know gives `layout`; the writer gives "LA" for any value outside the list.
enum class KRTemplateFunction : qint64 {
    layout = 0,           // "LA"
    card = 1,             // "CA"
    discLabel = 2,        // "DL"
    discCase = 3,         // "DC"
    indexPrint = 4,       // "IN"
    postcardAddress = 5,  // "PA": the address side of a postcard
    characterNenga = 6,   // "CN"
    idCard = 7,           // "IC"
    photoBook = 8,        // "PB"
    idPhoto = 9,          // "IP"
};
