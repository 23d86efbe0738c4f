#pragma once

#include "KRPatternSize.h"
#include "KRTemplateInfo.h"

// A project page of format version 2, converted into the version 3 model while it is read.
class KRTemplateInfoV2 : public KRTemplateInfo
{
public:
    // Loads an unpacked version 2 page folder; none on failure.
    static std::shared_ptr<KRTemplateInfoV2> initWithDirectoryPath(const QString& folder);

    bool parseJsonData(const QJsonObject& dictionary) override;
    std::shared_ptr<KRTemplateInfo> clone() const override;

    // Disc label for "DL", disc case for "JK", layout for any other paper.
    static KRTemplateFunction functionFromPaperSizeID(const std::optional<QString>& paperSizeId);
    // 1 for "DL" or "JK", 0 for any other paper.
    static KRBorderType borderTypeFromPaperSize(const std::optional<QString>& paperSizeId);
    // 1 (small) for "KG", "LB", "CA", "HG", "HV" and "MS"; 0 (large) otherwise.
    static KRPatternSize patternSizeWithPaperSizeID(const std::optional<QString>& paperSizeId);

    // The background record; a named background image is moved from the page folder into the
    // folder above it.
    std::shared_ptr<KRTemplateBackgroundData> convertV2Background(const QJsonObject& dictionary) const;
    static KRRecordList<KRTemplateImageFrame> convertV2ImageFrames(const QJsonValue& array);
    KRRecordList<KRTemplatePhoto> convertV2Photos(const QJsonValue& array) const;
    KRRecordList<KRTemplateClipArt> convertV2ClipArts(const QJsonValue& array) const;
    KRRecordList<KRTemplateMessage> convertV2Messages(const QJsonValue& array) const;
    // A version 2 centre measured from the sheet's corner, as a centre from the printable area's middle.
    QPointF convertCenter(const QPointF& center) const;
};
