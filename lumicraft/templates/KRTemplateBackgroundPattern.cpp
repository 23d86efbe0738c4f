/*
 * Converts a background pattern to and from JSON, merges one pattern into another, and works out
 * which image file to load for the large or small variant. The file path exists only in memory: it
 * is neither read nor written here, so it has to be set after parsing before filePath can answer.
 * The size variant then selects the actual file each time the path is asked for.
 */
#include "KRTemplateBackgroundPattern.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

#include <QFileInfo>

namespace {
// Counted from zero, so this is the third character of the file name.
constexpr int variantLetterPosition = 2;
}  // namespace

void KRTemplateBackgroundPattern::parseInfoDictionary(const QJsonObject& dictionary)
{
    mType = KRTemplateUtility::convertBackgroundTypeWithStringValue(dictionary.value(QStringLiteral("type")));
    mSize = KRTemplateUtility::convertPatternSizeWithStringValue(dictionary.value(QStringLiteral("size")));
    mPatternColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("patternColor")));
    // After parsing, the colour is therefore set, whereas a pattern that was merely constructed
    // has none.
    if (!mPatternColor)
        mPatternColor = KRCustom::G1();
    mPatternName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("patternName")));
    mLayout = KRTemplateUtility::convertPatternLayoutWithStringValue(dictionary.value(QStringLiteral("layout")));
    mAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    mScale = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("scale")));
    mDensity = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("density")));
    mCustomImage = initWithDictionary<KRTemplatePhoto>(dictionary.value(QStringLiteral("customImage")));
}

QJsonObject KRTemplateBackgroundPattern::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithBackgroundTypeValue(mType));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::stringWithPatternSizeValue(mSize));
    dictionary.insert(QStringLiteral("patternColor"), KRTemplateUtility::arrayWithColor(mPatternColor));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("patternName"), mPatternName);
    dictionary.insert(QStringLiteral("layout"), KRTemplateUtility::stringWithPatternLayoutValue(mLayout));
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(mAngle));
    dictionary.insert(QStringLiteral("scale"), KRJsonCoercion::number(mScale));
    dictionary.insert(QStringLiteral("density"), mDensity);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("customImage"), mCustomImage);
    return dictionary;
}

std::shared_ptr<KRTemplateBackgroundPattern> KRTemplateBackgroundPattern::clone() const
{
    auto copy = std::make_shared<KRTemplateBackgroundPattern>(*this);
    // The photo record would otherwise be shared with the original. The file path needs no such
    // step, as it is copied by value.
    copy->mCustomImage = KRRecordLists::clone(mCustomImage);
    return copy;
}

// mSize is left out on purpose of the merge: a small pattern updated from a large one stays small,
// and filePath then derives the small file from the path taken over.
void KRTemplateBackgroundPattern::updateBackgroundPattern(const KRTemplateBackgroundPattern& other)
{
    mType = other.mType;
    mPatternColor = other.mPatternColor;
    mPatternName = other.mPatternName;
    mLayout = other.mLayout;
    mAngle = other.mAngle;
    mScale = other.mScale;
    mDensity = other.mDensity;
    // Copies the pointer, so both patterns now refer to the same photo; clone the pattern instead
    // when they must be independent.
    mCustomImage = other.mCustomImage;
    mFilePath = other.mFilePath;
}

std::optional<QString> KRTemplateBackgroundPattern::filePath() const
{
    // Only pattern files come in variants. A user image's name must not have its third character
    // replaced, so its path is passed on as stored.
    if (mType == KRBackgroundType::patternFile && mFilePath)
        return filePathWithSize(mSize);
    return mFilePath;
}

std::optional<QString> KRTemplateBackgroundPattern::filePathWithSize(KRPatternSize size) const
{
    if (!mFilePath)
        return std::nullopt;
    const QFileInfo stored(*mFilePath);
    QString stem = stored.fileName();
    if (stem.size() <= variantLetterPosition)
        return mFilePath;
    // With the small size, "01L.png" becomes "01S.png" here, then "01S" once the extension is cut
    // off. The candidates are "01S.png" and "01S.jpg" in the same directory.
    stem.replace(variantLetterPosition, 1, KRTemplateUtility::stringWithPatternSizeValue(size));
    const int extension = stem.lastIndexOf(QLatin1Char('.'));
    // Cuts at the last dot only, so earlier dots stay in the name. A name with no dot, or with its
    // only dot in front, is kept whole.
    if (extension > 0)
        stem.truncate(extension);
    // For a bare file name, path() gives ".", so the result starts with "./".
    const QString base = stored.path() + QLatin1Char('/') + stem;
    const QString png = base + QStringLiteral(".png");
    // The disk is checked on each call, and the stored extension plays no part. The .jpg path is
    // returned without a check, so a result does not prove that the file exists.
    return QFileInfo::exists(png) ? png : base + QStringLiteral(".jpg");
}
