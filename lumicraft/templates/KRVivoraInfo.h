#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

// Automatic correction settings of one placed photo. Values set through the setters are kept in
// range; values read from a file are taken as they are.
class KRVivoraInfo
{
public:
    KRVivoraInfo();

    // A record for any dictionary, an empty one included; none when the value is not an object.
    static std::shared_ptr<KRVivoraInfo> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;
    // A copy made through the range-checking setters, so out-of-range values keep the defaults.
    std::shared_ptr<KRVivoraInfo> clone() const;

    void reset();

    bool isAutoCorrection() const { return mIsAutoCorrection; }
    void setIsAutoCorrection(bool isAutoCorrection);
    qint64 mode() const { return mMode; }
    // Modes 0..6 also set scene and colour; any other mode leaves them.
    void setMode(qint64 mode);
    qint64 scene() const { return mScene; }
    void setScene(qint64 scene) { mScene = scene; }
    qint64 color() const { return mColor; }
    void setColor(qint64 color) { mColor = color; }
    qint64 colorSpace() const { return mColorSpace; }
    void setColorSpace(qint64 colorSpace) { mColorSpace = colorSpace; }
    qint32 level() const { return mLevel; }
    void setLevel(qint32 level);
    qint32 brightness() const { return mBrightness; }
    void setBrightness(qint32 brightness);
    qint32 contrast() const { return mContrast; }
    void setContrast(qint32 contrast);
    qint32 sharpness() const { return mSharpness; }
    void setSharpness(qint32 sharpness);
    qint32 saturation() const { return mSaturation; }
    void setSaturation(qint32 saturation);

    // The mode name of the file: "none" switches correction off; unknown and missing names give 7.
    void setJsonMode(const std::optional<QString>& name);
    // "none" when correction is off, the name of modes 0..6, otherwise none.
    std::optional<QString> jsonMode() const;

    // A copy with contrast, sharpness and saturation one step higher where their ranges allow.
    std::shared_ptr<KRVivoraInfo> clearlyVividInfo() const;
    qint32 clearlyVividModeContrast() const;
    qint32 clearlyVividModeSharpness() const;
    qint32 clearlyVividModeSaturation() const;

private:
    bool mIsAutoCorrection = true;
    qint64 mMode = 0;
    qint64 mScene = 1;
    qint64 mColor = 0;
    qint64 mColorSpace = 1;
    qint32 mLevel = 5;
    qint32 mBrightness = 0;
    qint32 mContrast = 0;
    qint32 mSharpness = 0;
    qint32 mSaturation = 0;
};
