/*
 * Decides whether a firmware header holds an update for a device. A model is built either from
 * file bytes, which must pass the header version and file type checks, or from a serialised
 * dictionary, which is taken unchecked; its methods do not change it afterwards. Each comparison
 * first asks admitsDevice whether the header covers the device, then goes by kind to the printer
 * or the scanner path, which cuts both versions with one format and compares the pieces as text.
 * Without a target version the sign tells how the header stands to the device; with one, how the
 * device stands to the target.
 */
#include "WNTVKDataModel.h"

#include "WNStringExtensions.h"
#include "WNTVKPattern.h"
#include "WNTVKVersionFormat.h"

namespace {

const QString kKindKey = QStringLiteral("int_VersionCheckKind");
const QString kInformationKey = QStringLiteral("dictionary_TVKDataInformation");
const QString kSectionA = QStringLiteral("A");
const QString kSectionD = QStringLiteral("D");
const QString kFY10Pattern = QStringLiteral("*0000.FY10");

// The text must match exactly, so "08" or " 8" counts as unknown. The resulting number is also
// what the serialised form stores, so changing it would alter the meaning of saved dictionaries.
int kindOfFileType(const QString& fileType)
{
    if (fileType == QLatin1String("8"))
        return WNTVKDataModel::kPrinterByLength;
    if (fileType == QLatin1String("11"))
        return WNTVKDataModel::kPrinterFormat;
    if (fileType == QLatin1String("13"))
        return WNTVKDataModel::kScanner;
    if (fileType == QLatin1String("16"))
        return WNTVKDataModel::kScannerOther;
    if (fileType == QLatin1String("15"))
        return WNTVKDataModel::kPrinterFormatOther;
    return WNTVKDataModel::kUnusable;
}

// QString::compare promises only a negative, zero or positive number, while the comparisons below
// test for exactly 1 and -1.
int sign(int comparison)
{
    return comparison < 0 ? -1 : (comparison > 0 ? 1 : 0);
}

bool isComponentSection(const QString& name)
{
    return name.startsWith(QLatin1String("Z_"));
}

QVariantMap toVariant(const WNTVKInformation& information)
{
    QVariantMap result;
    for (auto section = information.cbegin(); section != information.cend(); ++section) {
        QVariantMap keys;
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key)
            keys.insert(key.key(), key.value());
        result.insert(section.key(), keys);
    }
    return result;
}

// Gives none when the value is absent or not a map, so a model saved without sections comes back
// without them. The section is created before its keys are read, so an empty section also survives
// the round trip with toVariant.
std::optional<WNTVKInformation> fromVariant(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    WNTVKInformation result;
    const QVariantMap sections = value.toMap();
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        QMap<QString, QString>& keys = result[section.key()];
        const QVariantMap entries = section.value().toMap();
        for (auto key = entries.cbegin(); key != entries.cend(); ++key)
            keys.insert(key.key(), key.value().toString());
    }
    return result;
}

}  // namespace

WNTVKDataModel::WNTVKDataModel(int kind, const std::optional<WNTVKInformation>& information)
    : mKind(kind)
    , mInformation(information)
{
}

std::shared_ptr<WNTVKDataModel> WNTVKDataModel::initWithTVKData(const QByteArray& data)
{
    const std::optional<WNTVKInformation> information = WNTVKParser::parseData(data);
    if (!information)
        return nullptr;
    // A header without section "A" gives an empty map here, so its version reads as empty and the
    // header is refused.
    const QMap<QString, QString> sectionA = information->value(kSectionA);
    const QString headerVersion = sectionA.value(QStringLiteral("1"));
    if (headerVersion != QLatin1String("2") && headerVersion != QLatin1String("3"))
        return nullptr;
    const int kind = kindOfFileType(sectionA.value(QStringLiteral("2")));
    if (kind == kUnusable)
        return nullptr;
    return std::shared_ptr<WNTVKDataModel>(new WNTVKDataModel(kind, information));
}

std::shared_ptr<WNTVKDataModel> WNTVKDataModel::initWithDictionary(const QVariantMap& dictionary)
{
    return std::shared_ptr<WNTVKDataModel>(
        new WNTVKDataModel(dictionary.value(kKindKey).toInt(), fromVariant(dictionary.value(kInformationKey))));
}

QVariantMap WNTVKDataModel::dictionaryRepresentation() const
{
    QVariantMap result{{kKindKey, mKind}};
    if (mInformation)
        result.insert(kInformationKey, toVariant(*mInformation));
    return result;
}

std::shared_ptr<WNTVKDataModel> WNTVKDataModel::clone() const
{
    return std::shared_ptr<WNTVKDataModel>(new WNTVKDataModel(mKind, mInformation));
}

// A missing section, a missing key and an empty value all read as the empty text. Callers that
// must tell them apart look into the map itself, as admitsDevice does for "14" and "15".
QString WNTVKDataModel::value(const QString& section, const QString& key) const
{
    return mInformation ? mInformation->value(section).value(key) : QString();
}

bool WNTVKDataModel::isPrinter() const
{
    return mKind == kPrinterByLength || mKind == kPrinterFormat || mKind == kPrinterFormatOther;
}

bool WNTVKDataModel::isScanner() const
{
    return mKind == kScanner || mKind == kScannerOther;
}

// The tests run in turn, and the first that fails refuses the device. An absent or empty "12" or
// "16" sets no condition. From a version of 17 characters, "12" sees the characters at 6 to 16.
bool WNTVKDataModel::admitsDevice(const QString& deviceVersion) const
{
    if (deviceVersion.isEmpty())
        return false;
    const QString lastEleven = value(kSectionA, QStringLiteral("12"));
    if (!lastEleven.isEmpty() && !WNTVKPattern::anyMatches(lastEleven, deviceVersion.right(11)))
        return false;
    const QString whole = value(kSectionA, QStringLiteral("16"));
    if (!whole.isEmpty() && !WNTVKPattern::anyMatches(whole, deviceVersion))
        return false;

    const QMap<QString, QString> sectionA = mInformation ? mInformation->value(kSectionA) : QMap<QString, QString>();
    // The presence of "14" decides, not its content: once it is there, "15" is not consulted. With
    // neither key the device is admitted.
    const bool hasAllowed = sectionA.contains(QStringLiteral("14"));
    const QString listed = sectionA.value(hasAllowed ? QStringLiteral("14") : QStringLiteral("15"));
    if (!hasAllowed && !sectionA.contains(QStringLiteral("15")))
        return true;
    bool anyWidened = false;
    // An empty entry is widened to "*", which matches any version, unlike in anyMatches, where an
    // empty pattern matches nothing.
    for (const QString& pattern : listed.split(QLatin1Char(',')))
        anyWidened = anyWidened || WNTVKPattern::matches(WNTVKPattern::widened(pattern), deviceVersion);
    return hasAllowed ? anyWidened : !anyWidened;
}

// For kPrinterByLength the two fixed layouts without FY10 pick the same characters, because an
// 11-character version lines up with the end of a 17-character one, 6 places on.
// "ABCDEFGHIJKLMNOPQ" gives "ABCDE" and "KLIJ"; its last eleven, "GHIJKLMNOPQ", give "KLIJ". Other
// lengths, and 11 characters with an FY10 header, give no format, which comparePrinter answers
// with 0.
QString WNTVKDataModel::printerFormat(const QString& deviceVersion) const
{
    if (mKind != kPrinterByLength)
        return value(kSectionD, QStringLiteral("7"));
    const bool fy10 = WNTVKPattern::matches(kFY10Pattern, value(kSectionD, QStringLiteral("3")));
    if (deviceVersion.size() == 17)
        return fy10 ? QStringLiteral("$(0,6)") : QStringLiteral("$(0,5),$(10,1)+$(11,1)+$(8,2)");
    if (deviceVersion.size() == 11 && !fy10)
        return QStringLiteral("$(4,1)+$(5,1)+$(2,2)");
    return {};
}

int WNTVKDataModel::comparePrinter(const QString& deviceVersion, const std::optional<QString>& targetVersion) const
{
    // A target version replaces only the reference; the format still comes from the device
    // version's length and this header's section "D".
    const QString reference = targetVersion ? *targetVersion : value(kSectionD, QStringLiteral("3"));
    const QString format = printerFormat(deviceVersion);
    if (reference.isEmpty() || format.isEmpty())
        return 0;
    const QStringList referenceParts = WNTVKVersionFormat::components(reference, format);
    const QStringList deviceParts = WNTVKVersionFormat::components(deviceVersion, format);
    if (referenceParts.isEmpty() || deviceParts.isEmpty() || referenceParts.size() != deviceParts.size())
        return 0;
    if (!targetVersion) {
        for (qsizetype i = 0; i < referenceParts.size(); ++i)
            if (referenceParts.at(i) > deviceParts.at(i))
                return 1;
        return sign(referenceParts.last().compare(deviceParts.last()));
    }
    // The operands are swapped against the branch above: here the device is measured against the
    // target, so an older device gives -1 where the header comparison would give 1.
    for (qsizetype i = 0; i < referenceParts.size(); ++i)
        if (deviceParts.at(i) < referenceParts.at(i))
            return -1;
    return sign(deviceParts.last().compare(referenceParts.last()));
}

// Goes through the component sections in name order and skips those that lack a name, version or
// format, or whose component the device does not report. It stays 0 when no component can be
// compared.
int WNTVKDataModel::compareScanner(const QString& deviceVersion, const std::optional<QString>& targetVersion) const
{
    const std::optional<QMap<QString, QString>> records = parseScannerVersion(deviceVersion);
    if (!records || !mInformation)
        return 0;
    int answer = 0;
    for (auto section = mInformation->cbegin(); section != mInformation->cend(); ++section) {
        if (!isComponentSection(section.key()))
            continue;
        const QString name = section.value().value(QStringLiteral("1"));
        const QString version = targetVersion ? *targetVersion : section.value().value(QStringLiteral("3"));
        const QString format = section.value().value(QStringLiteral("10"));
        if (name.isEmpty() || version.isEmpty() || format.isEmpty() || !records->contains(name))
            continue;
        const QStringList reference = WNTVKVersionFormat::components(version, format);
        const QStringList device = WNTVKVersionFormat::components(records->value(name), format);
        // A scanner format has to describe a single component; "$(0,2),$(2,2)" yields two texts,
        // and the section is passed over.
        if (reference.size() != 1 || device.size() != 1)
            continue;
        if (!targetVersion) {
            // One newer component is enough for an update, so 1 returns at once; 0 and -1 both
            // mean no update and let the search go on.
            answer = sign(reference.first().compare(device.first()));
            if (answer == 1)
                return 1;
        } else {
            answer = sign(device.first().compare(reference.first()));
            if (answer == -1)
                return -1;
        }
    }
    return answer;
}

int WNTVKDataModel::compareVersion(const QString& deviceVersion) const
{
    if (!admitsDevice(deviceVersion))
        return 0;
    if (isPrinter())
        return comparePrinter(deviceVersion, std::nullopt);
    if (isScanner())
        return compareScanner(deviceVersion, std::nullopt);
    return 0;
}

int WNTVKDataModel::compareVersion(const QString& deviceVersion, const QString& targetVersion) const
{
    // An empty target is refused here. Any other is handed on as a set optional, which is what
    // switches the helpers to measuring the device against the target.
    if (targetVersion.isEmpty() || !admitsDevice(deviceVersion))
        return 0;
    if (isPrinter())
        return comparePrinter(deviceVersion, targetVersion);
    if (isScanner())
        return compareScanner(deviceVersion, targetVersion);
    return 0;
}

// Treats the other header's version as if a device had reported it, so this header's device
// patterns apply to it as well.
int WNTVKDataModel::compareVersionWithTVKDataModel(const WNTVKDataModel& other) const
{
    if (isPrinter()) {
        // The map is kept in a local because the iterator below points into it. A missing "3"
        // answers 1, whereas an empty one goes to compareVersion and gives 0.
        const QMap<QString, QString> otherD
            = other.mInformation ? other.mInformation->value(kSectionD) : QMap<QString, QString>();
        const auto version = otherD.constFind(QStringLiteral("3"));
        return version == otherD.cend() ? 1 : compareVersion(*version);
    }
    if (!isScanner())
        return 0;
    int answer = 1;
    if (!other.mInformation)
        return answer;
    for (auto section = other.mInformation->cbegin(); section != other.mInformation->cend(); ++section) {
        const auto name = section.value().constFind(QStringLiteral("1"));
        const auto version = section.value().constFind(QStringLiteral("3"));
        if (!isComponentSection(section.key()) || name == section.value().cend() || version == section.value().cend())
            continue;
        // Rebuilds the layout that parseScannerVersion reads: "AB" and "1.2" become "AB  1.2 ", 8
        // characters. If just one of the two is too long, only 4 characters remain and the record
        // is skipped.
        const QString record
            = WNStringExtensions::stringBy4byteAlignment(*name) + WNStringExtensions::stringBy4byteAlignment(*version);
        if (record.size() % 8 == 0)
            answer = compareVersion(record);
    }
    return answer;
}

// "AB  1.2 CD  2.0 " has 16 characters and gives AB -> 1.2 and CD -> 2.0. When a name occurs
// twice, the later record replaces the earlier.
std::optional<QMap<QString, QString>> WNTVKDataModel::parseScannerVersion(const QString& text)
{
    if (text.isEmpty() || text.size() % 8 != 0)
        return std::nullopt;
    QMap<QString, QString> records;
    for (qsizetype at = 0; at < text.size(); at += 8)
        records.insert(text.mid(at, 4).remove(QLatin1Char(' ')), text.mid(at + 4, 4).remove(QLatin1Char(' ')));
    return records;
}
