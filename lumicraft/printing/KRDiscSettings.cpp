/*
 * Keeps the disc print settings and moves them in and out of a keyed archive. Reading goes from
 * bytes to a root object, through a type check of its values, to a record whose presets come from
 * presetDataWithSaveData(); data() goes back through savePresetdata(). Presets are held by shared
 * pointer, so copying the list shares them, while clone() separates them. Presets are addressed by
 * their index in the current list, which removal changes.
 */
#include "KRDiscSettings.h"

#include "KRArchivedValue.h"
#include "KRKeyedArchiver.h"

namespace {
const QString discClass = QStringLiteral("KRDiscSettings");
const QString settingsInnerKey = QStringLiteral("InnerDiameter");
const QString settingsOuterKey = QStringLiteral("OuterDiameter");
const QString positionKey = QStringLiteral("Position");
const QString presetKey = QStringLiteral("Preset");

// A missing key passes and only a present value of the wrong type fails, so settingWithData() must
// cope with absent values.
bool hasExpectedTypes(const QVariantMap& values)
{
    using namespace KRArchivedValue;
    return isAbsentOr(values, settingsInnerKey, isNumber) && isAbsentOr(values, settingsOuterKey, isNumber)
        && isAbsentOr(values, presetKey, isList) && isAbsentOr(values, positionKey, [](const QVariant& value) {
               return KRArchivedObject::pointFromValue(value).has_value();
           });
}
}  // namespace

std::shared_ptr<KRDiscSettings> KRDiscSettings::settingWithData(const std::optional<QByteArray>& data)
{
    if (!data)
        return nullptr;
    const auto archived = KRKeyedArchiver::rootObject(*data, {discClass});
    if (!archived || !hasExpectedTypes(archived->values))
        return nullptr;
    auto settings = std::make_shared<KRDiscSettings>();
    // Assigned even when the key is missing: the invalid value reads as 0 and replaces the default
    // of 43.
    settings->mInnerDiameter = qint64(archived->value(settingsInnerKey).toDouble());
    settings->mOuterDiameter = qint64(archived->value(settingsOuterKey).toDouble());
    settings->mPosition = KRArchivedObject::pointFromValue(archived->value(positionKey)).value_or(QPointF());
    settings->mPresetData = presetDataWithSaveData(archived->value(presetKey).toList());
    return settings;
}

QByteArray KRDiscSettings::data() const
{
    // The first class name has to stay the one settingWithData() asks for, or saved settings could
    // not be read back.
    const KRArchivedObject archived({discClass, QStringLiteral("NSObject")},
                                    {{settingsInnerKey, mInnerDiameter},
                                     {settingsOuterKey, mOuterDiameter},
                                     {positionKey, QVariant::fromValue(KRArchivedObject::pointValue(mPosition))},
                                     {presetKey, savePresetdata()}});
    return KRKeyedArchiver::archivedData(archived);
}

std::shared_ptr<KRDiscSettings> KRDiscSettings::clone() const
{
    // The copy constructor copies only the preset pointers, so the list is rebuilt with new
    // objects; otherwise editing a preset of the copy would change the original's too. Null
    // entries stay null to keep the indexes equal.
    auto copy = std::make_shared<KRDiscSettings>(*this);
    copy->mPresetData.clear();
    for (const auto& preset : mPresetData)
        copy->mPresetData << (preset ? std::make_shared<KRDiscPresetInfo>(*preset) : nullptr);
    return copy;
}

void KRDiscSettings::diameterReset()
{
    mInnerDiameter = defaultInnerDiameter;
    mOuterDiameter = defaultOuterDiameter;
}

void KRDiscSettings::positionReset()
{
    mPosition = QPointF();
}

void KRDiscSettings::setPresetSettingWithPresetIndex(qint64 index)
{
    if (index < 0 || index >= mPresetData.size() || !mPresetData.at(index))
        return;
    mInnerDiameter = mPresetData.at(index)->innerDiameter();
    mOuterDiameter = mPresetData.at(index)->outerDiameter();
}

void KRDiscSettings::removePresetWithIndex(qint64 index)
{
    // Later presets move down by one, so an index kept from before the removal may name another
    // preset.
    if (index >= 0 && index < mPresetData.size())
        mPresetData.removeAt(index);
}

QList<std::shared_ptr<KRDiscPresetInfo>> KRDiscSettings::presetDataWithSaveData(const QVariantList& saveData)
{
    QList<std::shared_ptr<KRDiscPresetInfo>> presets;
    for (const QVariant& entry : saveData) {
        // An entry that is not a map converts to an empty one and is refused for its missing keys.
        // Dropped entries close the gap: of three with the second refused, the third gets index 1.
        if (auto preset = KRDiscPresetInfo::initWithDictionary(entry.toMap()))
            presets << preset;
    }
    return presets;
}

QVariantList KRDiscSettings::savePresetdata() const
{
    QVariantList saved;
    for (const auto& preset : mPresetData) {
        // Null entries are not written, so the saved list can be shorter than the one in memory.
        if (preset)
            saved << preset->dictionaryRepresentation();
    }
    return saved;
}
