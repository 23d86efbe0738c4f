#pragma once

// The inspectors of the edit screen's inspector column. The host shows no inspector for a value
// outside this list.
enum class KRInspectorType : int {
    none = 0,
    standardEdit = 1,
    photoEdit = 2,
    stampSelection = 3,
    stampEdit = 4,
    textEdit = 5,
    backgroundSelection = 6,
    shapeEdit = 7,
    layoutEdit = 8,
    discSetting = 9,
    cardSetting = 10,
};
