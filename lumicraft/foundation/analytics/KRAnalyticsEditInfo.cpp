/*
 * Builds the "edit_info" parameters from one session's numbers, passing counts and time through
 * the bucket functions and option bits as exact decimals.
 */
#include "KRAnalyticsEditInfo.h"

#include "KRAnalyticsBuckets.h"

KRAnalyticsParams KRAnalyticsEditInfo::sendParams() const
{
    using namespace KRAnalyticsBuckets;
    // Every key is present even when nothing was edited. 23 stamps go out as "30" and 61 seconds
    // as "120"; the time's bucket function is qualified because the field of the same name hides
    // it.
    return {
        {QStringLiteral("photo_frame_swap"), editCount(photoFrameSwap)},
        {QStringLiteral("photo_frame_replace"), editCount(photoFrameReplace)},
        {QStringLiteral("photo_edit"), QString::number(photoEditOption)},
        {QStringLiteral("photo_stamp_count"), editCount(photoStampCount)},
        {QStringLiteral("stamp_count"), editCount(stampCount)},
        {QStringLiteral("qr_stamp_count"), editCount(qrSampCount)},
        {QStringLiteral("text_count"), editCount(textCount)},
        {QStringLiteral("text_edit"), QString::number(textEditOption)},
        {QStringLiteral("shape_count"), editCount(shapeCount)},
        {QStringLiteral("background_edit"), QString::number(backgroundEditOption)},
        {QStringLiteral("standard_edit"), QString::number(standardEditOption)},
        {QStringLiteral("edit_time"), KRAnalyticsBuckets::editTime(editTime)},
    };
}
