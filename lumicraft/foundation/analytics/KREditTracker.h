#pragma once

#include <QDateTime>

#include <cstdint>

// The one tracker of the running edit session: the edit option bits editing actions set, the print
// settings the user changed, frame swaps and replacements, QR stamps, and when the session began.
// The edit screen resets it when it is built and after every print. Main thread only.
class KREditTracker
{
public:
    static KREditTracker& tracker();

    // Starts a new session now, with every set and counter at 0.
    void resetAndStartTracking();
    // Whole seconds since the session began (the fraction dropped).
    qint64 elapsedTime() const;

    QDateTime startDate() const { return mStartDate; }
    void setStartDate(const QDateTime& date) { mStartDate = date; }
    uint8_t photoEditOption() const { return mPhotoEditOption; }
    void setPhotoEditOption(uint8_t option) { mPhotoEditOption = option; }
    uint8_t textEditOption() const { return mTextEditOption; }
    void setTextEditOption(uint8_t option) { mTextEditOption = option; }
    uint8_t backgroundEditOption() const { return mBackgroundEditOption; }
    void setBackgroundEditOption(uint8_t option) { mBackgroundEditOption = option; }
    uint8_t standardEditOption() const { return mStandardEditOption; }
    void setStandardEditOption(uint8_t option) { mStandardEditOption = option; }
    // 1 printer, 2 paper size, 4 margins, 8 media, 16 paper source, 32 quality, 64 duplex, 128 date.
    uint8_t printSettingOption() const { return mPrintSettingOption; }
    void setPrintSettingOption(uint8_t option) { mPrintSettingOption = option; }
    quint64 photoFrameSwap() const { return mPhotoFrameSwap; }
    void setPhotoFrameSwap(quint64 count) { mPhotoFrameSwap = count; }
    quint64 photoFrameReplace() const { return mPhotoFrameReplace; }
    void setPhotoFrameReplace(quint64 count) { mPhotoFrameReplace = count; }
    quint64 qrStampCount() const { return mQrStampCount; }
    void setQrStampCount(quint64 count) { mQrStampCount = count; }

private:
    QDateTime mStartDate;
    uint8_t mPhotoEditOption = 0;
    uint8_t mTextEditOption = 0;
    uint8_t mBackgroundEditOption = 0;
    uint8_t mStandardEditOption = 0;
    uint8_t mPrintSettingOption = 0;
    quint64 mPhotoFrameSwap = 0;
    quint64 mPhotoFrameReplace = 0;
    quint64 mQrStampCount = 0;
};
