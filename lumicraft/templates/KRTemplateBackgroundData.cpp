/*
 * Stores a layout's background image name and its pattern, merges in the pattern of another
 * background, and judges whether a background counts as empty. The pattern is a record of its own
 * behind a shared pointer, so copying and merging decide whether it is shared or duplicated.
 */
#include "KRTemplateBackgroundData.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRRecordLists.h"

void KRTemplateBackgroundData::parseInfoDictionary(const QJsonObject& dictionary)
{
    mBackgroundImage = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("backgroundImage")));
    mBackgroundPattern = initWithDictionary<KRTemplateBackgroundPattern>(dictionary.value(QStringLiteral("backgroundPattern")));
}

QJsonObject KRTemplateBackgroundData::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("backgroundImage"), mBackgroundImage);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("backgroundPattern"), mBackgroundPattern);
    return dictionary;
}

std::shared_ptr<KRTemplateBackgroundData> KRTemplateBackgroundData::clone() const
{
    auto copy = std::make_shared<KRTemplateBackgroundData>(*this);
    // Gives the copy its own pattern, so that a later updateBackgroundData on it does not alter
    // the original's.
    copy->mBackgroundPattern = KRRecordLists::clone(mBackgroundPattern);
    return copy;
}

void KRTemplateBackgroundData::updateBackgroundData(const KRTemplateBackgroundData& other)
{
    if (!mBackgroundPattern) {
        // A layout drawn on white has no pattern of its own: it takes the other's whole.
        if (other.mBackgroundPattern)
            mBackgroundPattern = other.mBackgroundPattern->clone();
        return;
    }
    // An absent pattern is replaced by a default one, which resets this pattern to the plain
    // colour type with no colour, name or path. Only its size variant survives. The temporary is
    // gone after the call, which is fine because the fields are copied.
    mBackgroundPattern->updateBackgroundPattern(other.mBackgroundPattern ? *other.mBackgroundPattern
                                                                         : KRTemplateBackgroundPattern());
}

bool KRTemplateBackgroundData::isEmpty() const
{
    // A named image settles the answer before the pattern is looked at.
    if (mBackgroundImage && !mBackgroundImage->isEmpty())
        return false;
    if (!mBackgroundPattern)
        return false;
    switch (mBackgroundPattern->type()) {
    case KRBackgroundType::color:
        // G1 is also what parsing fills in for a missing colour, so a colour pattern read without
        // one counts as empty.
        return mBackgroundPattern->patternColor() && *mBackgroundPattern->patternColor() == KRCustom::G1();
    case KRBackgroundType::patternFile:
        return !mBackgroundPattern->patternName() || mBackgroundPattern->patternName()->isEmpty();
    case KRBackgroundType::userImage: {
        // Parsing does not fill the stored path, so a user image counts as empty until setFilePath
        // has been called.
        const auto path = mBackgroundPattern->storedFilePath();
        return !path || path->isEmpty();
    }
    default: return true;
    }
}
