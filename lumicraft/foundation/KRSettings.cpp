/*
 * Turns the preference record into a keyed archive and back. Reading starts from a record with the
 * defaults and overwrites a field just where the archive holds its key; writing puts out the whole
 * record. Both directions use the same key constants, so reader and writer cannot drift apart in
 * spelling. Text, fonts and colours pass through KRArchivedValues, while booleans and numbers are
 * stored directly.
 */
#include "KRSettings.h"

#include "KRArchivedValues.h"
#include "KRCustom.h"
#include "KRKeyedArchiver.h"
#include "KRStringUtils.h"

namespace {

// These strings are part of the stored format. If one is respelled, a value saved under the old
// key is no longer found and its field silently falls back to the default. Several differ from
// their field, such as "PrinterListName" for the queue name.
const QString settingsClass = QStringLiteral("KRSettings");
const QString printerKey = QStringLiteral("Printer");
const QString queueNameKey = QStringLiteral("PrinterListName");
const QString photoAutoPlacementKey = QStringLiteral("isPhotoAutoPlacement");
const QString fontKey = QStringLiteral("layoutInfoFont");
const QString colorKey = QStringLiteral("layoutInfoColor");
const QString isEdgeColorKey = QStringLiteral("islayoutInfoEdgeColor");
const QString edgeColorKey = QStringLiteral("layoutInfoEdgeColor");
const QString dateFormatTimeKey = QStringLiteral("isShowDateFormatTime");
const QString rulerKey = QStringLiteral("isShowRuler");
const QString gridLineWidthKey = QStringLiteral("gridLineWidth");
const QString templateUpdateKey = QStringLiteral("isTemplateUpdateConfirmation");
const QString cutOffLineKey = QStringLiteral("isCutOffLineForJacket");
const QString photoSaveFormatKey = QStringLiteral("PhotoSaveFormat");

constexpr double layoutInfoFontSize = 8.0;

}  // namespace

// The display name starts as present but empty, whereas the queue name starts as absent; the
// fields not listed here take the initial values in the class. settingWithData() builds on this
// constructor, so a changed default also reaches archives that lack the key.
KRSettings::KRSettings()
    : mPrinterDisplayName(QString(""))
    , mLayoutInfoFont(KRStringUtils::fontWithFontName(KRStringUtils::defaultFontFamilyName(), layoutInfoFontSize))
    , mLayoutInfoColor(KRCustom::D11())
    , mLayoutInfoEdgeColor(KRCustom::A1())
{
}

std::shared_ptr<KRSettings> KRSettings::settingWithData(const std::optional<QByteArray>& data)
{
    if (!data)
        return nullptr;
    QSet<QString> allowed = KRArchivedValues::valueClasses();
    allowed.insert(settingsClass);
    const auto archived = KRKeyedArchiver::rootObject(*data, allowed);
    // The allowed set also holds the value classes, so a root of one of those could come back as
    // well; the class name has to be compared before any key is read.
    if (!archived || archived->className() != settingsClass)
        return nullptr;
    auto settings = std::make_shared<KRSettings>();
    // Presence is asked separately from the value, so that a missing key is not mistaken for false
    // or zero: without "isPhotoAutoPlacement" the field stays true.
    const auto has = [&](const QString& key) { return archived->contains(key); };
    const auto value = [&](const QString& key) { return archived->value(key); };
    if (has(printerKey))
        settings->mPrinterDisplayName = KRArchivedValues::toText(value(printerKey));
    if (has(queueNameKey))
        settings->mQueueName = KRArchivedValues::toText(value(queueNameKey));
    if (has(photoAutoPlacementKey))
        settings->mIsPhotoAutoPlacement = value(photoAutoPlacementKey).toBool();
    if (has(fontKey))
        settings->mLayoutInfoFont = KRArchivedValues::toFont(value(fontKey));
    if (has(colorKey))
        settings->mLayoutInfoColor = KRArchivedValues::toColor(value(colorKey));
    if (has(isEdgeColorKey))
        settings->mIsLayoutInfoEdgeColor = value(isEdgeColorKey).toBool();
    if (has(edgeColorKey))
        settings->mLayoutInfoEdgeColor = KRArchivedValues::toColor(value(edgeColorKey));
    if (has(dateFormatTimeKey))
        settings->mIsShowDateFormatTime = value(dateFormatTimeKey).toBool();
    if (has(rulerKey))
        settings->mIsShowRuler = value(rulerKey).toBool();
    // Narrowed to float because data() writes a float: an interval of 0.1 comes back as about
    // 0.10000000149, not as the double 0.1.
    if (has(gridLineWidthKey))
        settings->mGridLineWidth = double(float(value(gridLineWidthKey).toDouble()));
    if (has(templateUpdateKey))
        settings->mIsTemplateUpdateConfirmation = value(templateUpdateKey).toBool();
    if (has(cutOffLineKey))
        settings->mIsCutOffLineForJacket = value(cutOffLineKey).toBool();
    // The archive holds the enumerator's number, so renumbering KRPhotoSaveFormat would give saved
    // records another meaning.
    if (has(photoSaveFormatKey))
        settings->mPhotoSaveFormat = static_cast<KRPhotoSaveFormat>(value(photoSaveFormatKey).toULongLong());
    return settings;
}

QByteArray KRSettings::data() const
{
    // The class chain runs from the record's own class to its base. The first name must stay
    // settingsClass, the one settingWithData() accepts.
    const KRArchivedObject archived({settingsClass, QStringLiteral("NSObject")},
                                    {
                                        {printerKey, KRArchivedValues::fromText(mPrinterDisplayName)},
                                        {queueNameKey, KRArchivedValues::fromText(mQueueName)},
                                        {photoAutoPlacementKey, mIsPhotoAutoPlacement},
                                        {fontKey, KRArchivedValues::fromFont(mLayoutInfoFont)},
                                        {colorKey, KRArchivedValues::fromColor(mLayoutInfoColor)},
                                        {isEdgeColorKey, mIsLayoutInfoEdgeColor},
                                        {edgeColorKey, KRArchivedValues::fromColor(mLayoutInfoEdgeColor)},
                                        {dateFormatTimeKey, mIsShowDateFormatTime},
                                        {rulerKey, mIsShowRuler},
                                        {gridLineWidthKey, float(mGridLineWidth)},
                                        {templateUpdateKey, mIsTemplateUpdateConfirmation},
                                        {cutOffLineKey, mIsCutOffLineForJacket},
                                        {photoSaveFormatKey, static_cast<qint64>(mPhotoSaveFormat)},
                                    });
    return KRKeyedArchiver::archivedData(archived);
}
