/*
 * Describes a placed drawing by its kind, name, size, scale limit and stacking number, on top of
 * what the common object base holds. The name is saved with the layout, while the full path is
 * filled in afterwards for the running program.
 */
#pragma once

#include "KRClipArtType.h"
#include "KRTemplateObjectBase.h"

#include <QString>

#include <memory>
#include <optional>

// A stamp or pen drawing placed on a layout.
class KRTemplateClipArt : public KRTemplateObjectBase
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateClipArt> clone() const;

    KRClipArtType type() const { return mType; }
    void setType(KRClipArtType type) { mType = type; }
    // Empty when the record has no name, which is distinct from an empty string; check before
    // dereferencing.
    const std::optional<QString>& clipartName() const { return mClipartName; }
    void setClipartName(const std::optional<QString>& clipartName) { mClipartName = clipartName; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    double maxScale() const { return mMaxScale; }
    // Stored as given: setSize does not consult this limit, so whoever resizes the drawing has to
    // apply it.
    void setMaxScale(double maxScale) { mMaxScale = maxScale; }
    qint64 zIndex() const { return mZIndex; }
    void setZIndex(qint64 zIndex) { mZIndex = zIndex; }
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { mWorkSpaceNumber = workSpaceNumber; }
    // Full path of the image file, set by whoever places the clip art; never written to the file.
    const std::optional<QString>& filePath() const { return mFilePath; }
    // Call this after parsing as well, because parsing neither sets nor clears the path. An object
    // parsed a second time keeps its old one.
    void setFilePath(const std::optional<QString>& filePath) { mFilePath = filePath; }

private:
    KRClipArtType mType = KRClipArtType::stamp;
    std::optional<QString> mClipartName;
    // Zeros are given because a default QSizeF would be -1 by -1.
    QSizeF mSize{0, 0};
    double mMaxScale = 0;
    qint64 mZIndex = 0;
    qint64 mWorkSpaceNumber = 0;
    std::optional<QString> mFilePath;
};
