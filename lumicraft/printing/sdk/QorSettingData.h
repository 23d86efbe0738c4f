#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>

// One choice of a printer setting (paper source, size, media, feed, quality, automatic duplex):
// the SDK's caption and the SDK's value. Users identify a choice by its value.
class QorSettingData
{
public:
    QorSettingData() = default;
    QorSettingData(const QString& displayName, int64_t value);
    // From the dictionary form: "DisplayName" (absent: no caption), "Value" (absent: 0).
    // An empty dictionary stands for none and gives no caption and value 0.
    explicit QorSettingData(const QVariantMap& dictionary);

    // The caption; a null string when the choice has none.
    QString displayName() const { return mDisplayName; }
    void setDisplayName(const QString& displayName) { mDisplayName = displayName; }
    int64_t value() const { return mValue; }
    void setValue(int64_t value) { mValue = value; }

    // "Value" always, "DisplayName" only when there is a caption.
    QVariantMap dictionaryRepresentation() const;

private:
    QString mDisplayName;
    int64_t mValue = 0;
};
