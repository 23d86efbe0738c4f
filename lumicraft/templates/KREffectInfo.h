#pragma once

#include "KRBaseContentsInfo.h"

#include <memory>

// Transparency and blur of one placed photo, each 0..100 when set through the setters.
class KREffectInfo : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    // A copy made through the setters, so out-of-range values become 0.
    std::shared_ptr<KREffectInfo> clone() const;

    void reset();
    qint64 transparency() const { return mTransparency; }
    void setTransparency(qint64 transparency);
    qint64 blur() const { return mBlur; }
    void setBlur(qint64 blur);
    bool isNoEffect() const { return mTransparency == 0 && mBlur == 0; }

private:
    qint64 mTransparency = 0;
    qint64 mBlur = 0;
};
