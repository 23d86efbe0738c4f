#pragma once

#include <QtGlobal>

// The edit modes of the edit session, chosen by the function of the loaded design. Objects ask for
// the mode through their context; the edit session stores it.
enum KREditMode : quint64 {
    editModeLayout = 0,           // "LA" and every unknown function
    editModeQuickEdit = 1,        // one clipped image; set by the application shell
    editModeDiscLabel = 2,        // "DL"
    editModeDiscCase = 3,         // "DC"
    editModeIndexPrint = 4,       // "IN"
    editModePostcardAddress = 5,  // "PA": one page per selected address
    editModeCharacterNenga = 6,   // "CN"
    editModeCard = 7,             // "CA"
    editModeIDCard = 8,           // "IC"
    editModePhotoBook = 9,        // "PB"
    editModeIDPhoto = 10,         // "IP"
};
