#pragma once

#include "KRColor.h"
#include "KRPhotoSaveFormat.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>

// The user's preferences that other parts consult, stored as a keyed archive under "Settings" of
// the shared configuration suite. Readers take a fresh copy (KRConfig::settings()); writers store
// the whole record back (KRConfig::setSettings()).
class KRSettings
{
public:
    // A record with the defaults.
    KRSettings();

    // The record of an archive; none for absent data or data that is not such an archive. Keys
    // missing from an older archive keep their defaults.
    static std::shared_ptr<KRSettings> settingWithData(const std::optional<QByteArray>& data);
    // The keyed archive of the record, with all thirteen keys.
    QByteArray data() const;
    std::shared_ptr<KRSettings> clone() const { return std::make_shared<KRSettings>(*this); }

    const std::optional<QString>& printerDisplayName() const { return mPrinterDisplayName; }
    void setPrinterDisplayName(const std::optional<QString>& name) { mPrinterDisplayName = name; }
    const std::optional<QString>& queueName() const { return mQueueName; }
    void setQueueName(const std::optional<QString>& name) { mQueueName = name; }
    bool isPhotoAutoPlacement() const { return mIsPhotoAutoPlacement; }
    void setIsPhotoAutoPlacement(bool on) { mIsPhotoAutoPlacement = on; }
    // Font, text colour and edge colour of date captions; the font size is in points.
    const std::optional<QFont>& layoutInfoFont() const { return mLayoutInfoFont; }
    void setLayoutInfoFont(const std::optional<QFont>& font) { mLayoutInfoFont = font; }
    const std::optional<KRColor>& layoutInfoColor() const { return mLayoutInfoColor; }
    void setLayoutInfoColor(const std::optional<KRColor>& color) { mLayoutInfoColor = color; }
    bool isLayoutInfoEdgeColor() const { return mIsLayoutInfoEdgeColor; }
    void setIsLayoutInfoEdgeColor(bool on) { mIsLayoutInfoEdgeColor = on; }
    const std::optional<KRColor>& layoutInfoEdgeColor() const { return mLayoutInfoEdgeColor; }
    void setLayoutInfoEdgeColor(const std::optional<KRColor>& color) { mLayoutInfoEdgeColor = color; }
    bool isShowDateFormatTime() const { return mIsShowDateFormatTime; }
    void setIsShowDateFormatTime(bool on) { mIsShowDateFormatTime = on; }
    bool isShowRuler() const { return mIsShowRuler; }
    void setIsShowRuler(bool on) { mIsShowRuler = on; }
    // Interval of the edit area's grid, in millimetres; archived as a 32-bit float.
    double gridLineWidth() const { return mGridLineWidth; }
    void setGridLineWidth(double millimetres) { mGridLineWidth = millimetres; }
    bool isTemplateUpdateConfirmation() const { return mIsTemplateUpdateConfirmation; }
    void setIsTemplateUpdateConfirmation(bool on) { mIsTemplateUpdateConfirmation = on; }
    bool isCutOffLineForJacket() const { return mIsCutOffLineForJacket; }
    void setIsCutOffLineForJacket(bool on) { mIsCutOffLineForJacket = on; }
    KRPhotoSaveFormat photoSaveFormat() const { return mPhotoSaveFormat; }
    void setPhotoSaveFormat(KRPhotoSaveFormat format) { mPhotoSaveFormat = format; }

private:
    std::optional<QString> mPrinterDisplayName;
    std::optional<QString> mQueueName;
    bool mIsPhotoAutoPlacement = true;
    std::optional<QFont> mLayoutInfoFont;
    std::optional<KRColor> mLayoutInfoColor;
    bool mIsLayoutInfoEdgeColor = true;
    std::optional<KRColor> mLayoutInfoEdgeColor;
    bool mIsShowDateFormatTime = false;
    bool mIsShowRuler = false;
    double mGridLineWidth = 10.0;
    bool mIsTemplateUpdateConfirmation = true;
    bool mIsCutOffLineForJacket = false;
    KRPhotoSaveFormat mPhotoSaveFormat = KRPhotoSaveFormat::includePhotos;
};
