#pragma once

#include "KRAnalyticsParams.h"

// What happened in one edit session, for the "edit_info" event: placed objects, frame actions, the
// edit option bits, and the session's length in seconds.
struct KRAnalyticsEditInfo
{
    quint64 photoStampCount = 0;
    quint64 stampCount = 0;
    quint64 qrSampCount = 0;
    quint64 textCount = 0;
    quint64 shapeCount = 0;
    quint64 photoFrameSwap = 0;
    quint64 photoFrameReplace = 0;
    quint64 photoEditOption = 0;
    quint64 textEditOption = 0;
    quint64 backgroundEditOption = 0;
    quint64 standardEditOption = 0;
    quint64 editTime = 0;  // seconds

    // Counts in coarse ranges, option bits as they are, the time in minutes.
    KRAnalyticsParams sendParams() const;
};
