#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// How far a borderless ID-card print runs over the card's long and short edges. Stored as a keyed
// archive under "CardSettings" of the configuration suite.
class KRCardSettings
{
public:
    static constexpr double defaultAdjustment = 1.0;  // millimetres

    KRCardSettings() = default;

    // The record of an archive; none for absent data, data that is not such an archive, or a value
    // that is not a number. Each value is read through single precision; a missing key reads as 0.
    static std::shared_ptr<KRCardSettings> settingWithData(const std::optional<QByteArray>& data);
    QByteArray data() const;
    std::shared_ptr<KRCardSettings> clone() const { return std::make_shared<KRCardSettings>(*this); }

    void resetBorderlessAdjustment();

    // Millimetres.
    double longSideAdjustment() const { return mLongSideAdjustment; }
    void setLongSideAdjustment(double millimetres) { mLongSideAdjustment = millimetres; }
    double shortSideAdjustment() const { return mShortSideAdjustment; }
    void setShortSideAdjustment(double millimetres) { mShortSideAdjustment = millimetres; }

private:
    double mLongSideAdjustment = defaultAdjustment;
    double mShortSideAdjustment = defaultAdjustment;
};
