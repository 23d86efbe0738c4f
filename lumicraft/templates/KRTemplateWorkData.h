#pragma once

#include "KRBaseContentsInfo.h"
#include "KRCardSelect.h"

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

    // The one enabled side when exactly one is enabled (its stored number, even one the reader
    // does not know); otherwise both sides.
    KRCardSelect enableCardSelect() const;
    // The first side gives [1], the second [2], anything else [1, 2].
    void setEnableWorkSpacesWithEnableCardSelect(KRCardSelect choice);

    quint64 maxWorkSpaceCount() const { return mMaxWorkSpaceCount; }
    void setMaxWorkSpaceCount(quint64 count) { mMaxWorkSpaceCount = count; }
    const std::optional<QJsonArray>& enableWorkSpaces() const { return mEnableWorkSpaces; }
    void setEnableWorkSpaces(const std::optional<QJsonArray>& workSpaces) { mEnableWorkSpaces = workSpaces; }

private:
    quint64 mMaxWorkSpaceCount = 0;
    std::optional<QJsonArray> mEnableWorkSpaces;
};
