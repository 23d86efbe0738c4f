#pragma once

#include "KRDiscPresetInfo.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QVariantList>

#include <memory>
#include <optional>

// The user's disc print adjustment: the printable ring, a shift of the print position and named
// diameter presets. Stored as a keyed archive under "DiscSettings" of the configuration suite.
class KRDiscSettings
{
public:
    static constexpr qint64 defaultInnerDiameter = 43;   // millimetres
    static constexpr qint64 defaultOuterDiameter = 116;  // millimetres

    // A record with the defaults: 43 / 116 mm, position (0, 0), no presets.
    KRDiscSettings() = default;

    // The record of an archive; none for absent data, data that is not such an archive, or a key
    // whose value is not of its type (numbers, a point value, an array of presets). Keys
    // missing from the archive read as 0, the zero point or no presets.
    static std::shared_ptr<KRDiscSettings> settingWithData(const std::optional<QByteArray>& data);
    QByteArray data() const;
    std::shared_ptr<KRDiscSettings> clone() const;

    void diameterReset();
    void positionReset();
    // Copies the preset's diameters (not its name); an index outside the list changes nothing.
    void setPresetSettingWithPresetIndex(qint64 index);
    // Removes the preset; an index outside the list changes nothing.
    void removePresetWithIndex(qint64 index);
    // The archive's preset dictionaries to presets; incomplete dictionaries are dropped.
    static QList<std::shared_ptr<KRDiscPresetInfo>> presetDataWithSaveData(const QVariantList& saveData);
    QVariantList savePresetdata() const;

    qint64 innerDiameter() const { return mInnerDiameter; }
    void setInnerDiameter(qint64 millimetres) { mInnerDiameter = millimetres; }
    qint64 outerDiameter() const { return mOuterDiameter; }
    void setOuterDiameter(qint64 millimetres) { mOuterDiameter = millimetres; }
    const QList<std::shared_ptr<KRDiscPresetInfo>>& presetData() const { return mPresetData; }
    void setPresetData(const QList<std::shared_ptr<KRDiscPresetInfo>>& presets) { mPresetData = presets; }
    // Shift of the printed disc image, in millimetres.
    QPointF position() const { return mPosition; }
    void setPosition(const QPointF& millimetres) { mPosition = millimetres; }

private:
    qint64 mInnerDiameter = defaultInnerDiameter;
    qint64 mOuterDiameter = defaultOuterDiameter;
    QList<std::shared_ptr<KRDiscPresetInfo>> mPresetData;
    QPointF mPosition;
};
