#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// One saved pair of disc diameters with its name.
class KRDiscPresetInfo
{
public:
    KRDiscPresetInfo() = default;
    KRDiscPresetInfo(const std::optional<QString>& name, qint64 innerDiameter, qint64 outerDiameter)
        : mName(name)
        , mInnerDiameter(innerDiameter)
        , mOuterDiameter(outerDiameter)
    {
    }

    // None when any of "Name", "InnerDiameter", "OuterDiameter" is missing or not of its type (text,
    // numbers); diameters read as integers.
    static std::shared_ptr<KRDiscPresetInfo> initWithDictionary(const QVariantMap& dictionary);
    // The three keys; "Name" is left out for an absent name.
    QVariantMap dictionaryRepresentation() const;

    const std::optional<QString>& name() const { return mName; }
    void setName(const std::optional<QString>& name) { mName = name; }
    // Millimetres.
    qint64 innerDiameter() const { return mInnerDiameter; }
    void setInnerDiameter(qint64 millimetres) { mInnerDiameter = millimetres; }
    qint64 outerDiameter() const { return mOuterDiameter; }
    void setOuterDiameter(qint64 millimetres) { mOuterDiameter = millimetres; }

private:
    std::optional<QString> mName;
    qint64 mInnerDiameter = 0;
    qint64 mOuterDiameter = 0;
};
