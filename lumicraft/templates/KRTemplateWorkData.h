#pragma once

#include "KRBaseContentsInfo.h"

#include <QJsonArray>

#include <memory>
#include <optional>

// The work spaces (card sides) of a layout and which of them are enabled.
class KRTemplateWorkData : public KRBaseContentsInfo
{
public:
    // A negative work-space count reads as 0.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateWorkData> clone() const;

    // The one enabled side (1 or 2) when exactly one is enabled; otherwise 0.
    quint64 enableCardSelect() const;
    // 1 gives [1], 2 gives [2], anything else [1, 2].
    void setEnableWorkSpacesWithEnableCardSelect(quint64 choice);

    quint64 maxWorkSpaceCount() const { return mMaxWorkSpaceCount; }
    void setMaxWorkSpaceCount(quint64 count) { mMaxWorkSpaceCount = count; }
    const std::optional<QJsonArray>& enableWorkSpaces() const { return mEnableWorkSpaces; }
    void setEnableWorkSpaces(const std::optional<QJsonArray>& workSpaces) { mEnableWorkSpaces = workSpaces; }

private:
    quint64 mMaxWorkSpaceCount = 0;
    std::optional<QJsonArray> mEnableWorkSpaces;
};
