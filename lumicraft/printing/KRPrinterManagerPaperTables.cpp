// The printer manager's paper and media tables: templates name paper by a two-character short
// name and media by kind names, the driver knows both by SDK value IDs.
#include "KRPrinterManager.h"

#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "WNSystemPreferenceManager.h"

#include <QJsonArray>

namespace {
const int64_t kNoPaperSize = -1;
const uint64_t kBorderedCard = 1;
const uint64_t kBorderlessCard = 2;
// Serves both as the "duplexphoto" media kind and as the media test for photo book support, so a
// change here moves both.
const QList<int64_t> kDuplexPhotoMedia = {196, 197};
// Print layouts that share the ID of A4 and are no paper of their own.
const QStringList kLayoutNames = {QStringLiteral("DL"), QStringLiteral("JK"), QStringLiteral("J2"), QStringLiteral("IC")};

bool anyValueIn(const KRPrinterInfo::Choices& choices, const QList<int64_t>& values)
{
    return std::any_of(values.begin(), values.end(),
                       [&](int64_t value) { return KRPrinterInfo::hasChoiceWithValue(choices, value); });
}
}  // namespace

void KRPrinterManager::initPaperTables()
{
    // A name with several IDs stands for one paper the driver may list under any of them, and
    // their order is the order of preference. The last four names reuse the ID of A4 and must also
    // stand in kLayoutNames.
    mDictSNtoQORID = {
        {"A3", {0}},
        {"A4", {1}},
        {"B5", {3}},
        {"LT", {4}},
        {"LG", {5}},
        {"A6", {6}},
        {"OH", {8}},
        {"3A", {10}},
        {"A2", {13}},
        {"A5", {23}},
        {"6G", {29}},
        {"HL", {43}},
        {"LB", {70}},
        {"2L", {76}},
        {"MS", {84}},
        {"CA", {85}},
        {"4G", {95}},
        {"HV", {97}},
        {"5A", {120}},
        {"S1", {152}},
        {"S2", {153}},
        {"KG", {72, 74}},
        {"HG", {7, 98, 100, 115}},
        {"DL", {1}},
        {"JK", {1}},
        {"J2", {1}},
        {"IC", {1}},
    };
    mMediaTypeID = {{"photo", {65}}, {"address", {125}}, {"duplexphoto", kDuplexPhotoMedia}};
    mCardBorderMediaID = {198};
    mCardBorderlessMediaID = {199};
}

// Turns a template's paper name into the ID to select. A name with one ID yields it even when the
// selected printer lacks that paper, so callers that need support must ask
// isSupportPaperSizeSelectedPrinter() too. A name unknown to the table yields -1.
int64_t KRPrinterManager::paperSizeIDWithSN(const QString& shortName) const
{
    // JK prints on Letter in the American setting: the lookup then gives 4 instead of 1.
    const QString name = shortName == QLatin1String("JK") && WNSystemPreferenceManager::sharedManager().isAmerican()
        ? QStringLiteral("LT")
        : shortName;
    const QList<int64_t> ids = mDictSNtoQORID.value(name);
    if (ids.isEmpty())
        return kNoPaperSize;
    if (ids.size() == 1)
        return ids.first();
    // Only here does the printer decide: for HG on a printer listing 100 and 115, IDs 7 and 98
    // fail and 100 is returned.
    for (int64_t id : ids) {
        if (KRPrinterInfo::hasChoiceWithValue(mAllPaperSizeList, id))
            return id;
    }
    return kNoPaperSize;
}

QString KRPrinterManager::paperSizeSNWithPaperSizeID(int64_t paperSizeID) const
{
    // The layout names are passed over, so ID 1 reads back as A4. An ID out of a group gives the
    // group's name, such as 98 giving HG.
    for (auto entry = mDictSNtoQORID.begin(); entry != mDictSNtoQORID.end(); ++entry) {
        if (!kLayoutNames.contains(entry.key()) && entry.value().contains(paperSizeID))
            return entry.key();
    }
    return QString("");
}

bool KRPrinterManager::isSupportPaperSizeSelectedPrinter(const QString& shortName) const
{
    const int64_t id = paperSizeIDWithSN(shortName);
    // Both tests are needed: -1 covers unknown names and groups with no offered ID, while the list
    // check covers names with a single ID, which come back unchecked.
    return id != kNoPaperSize && KRPrinterInfo::hasChoiceWithValue(mAllPaperSizeList, id);
}

QStringList KRPrinterManager::selectedPrinterSupportedSNList(const QStringList& shortNames) const
{
    QStringList supported;
    // DL and IC carry the ID of A4, so a paper check would accept them on a printer that merely
    // offers A4. They are decided by disc mode and card tray support instead. The result keeps the
    // order of the names given.
    for (const QString& name : shortNames) {
        if (name == QLatin1String("DL")) {
            if (mSelectedPrinterInfo && mSelectedPrinterInfo->diskModeStatus() != KRPrinterInfo::kNoDiskMode)
                supported << name;
        } else if (name == QLatin1String("IC")) {
            if (mSelectedPrinterInfo && mSelectedPrinterInfo->cardTraySupport() == KRPrinterInfo::CardTraySupport::supported)
                supported << name;
        } else if (isSupportPaperSizeSelectedPrinter(name)) {
            supported << name;
        }
    }
    return supported;
}

bool KRPrinterManager::selectedPrinterIsA5Size10mmMargin() const
{
    const std::optional<QString> model = mSelectedPrinterInfo ? mSelectedPrinterInfo->modelName() : std::nullopt;
    // The model name must match exactly; without a selected printer or a model name the answer is
    // false.
    return model && (*model == QLatin1String("KM-20 Series") || *model == QLatin1String("KM-21 Series"));
}

uint64_t KRPrinterManager::cardMediaTypeWithMediaID(int64_t mediaID) const
{
    if (mCardBorderMediaID.contains(mediaID))
        return kBorderedCard;
    if (mCardBorderlessMediaID.contains(mediaID))
        return kBorderlessCard;
    return 0;
}

// Filters the media types the record holds at the moment, so the result depends on the current
// mode: initIDCardTraySupport() enters disc mode before it looks for card media, and a template
// does so before its default media is chosen.
QList<QorSettingData> KRPrinterManager::cardMediaListIsBorder(bool bordered) const
{
    QList<QorSettingData> cards;
    if (!mSelectedPrinterInfo)
        return cards;
    const uint64_t kind = bordered ? kBorderedCard : kBorderlessCard;
    for (const QorSettingData& media : mSelectedPrinterInfo->mediaTypes().value_or(QList<QorSettingData>())) {
        if (cardMediaTypeWithMediaID(media.value()) == kind)
            cards << media;
    }
    return cards;
}

bool KRPrinterManager::drawCardOutline() const
{
    return mSelectedPrinterInfo && mSelectedPrinterInfo->selectedMediaType()
        && cardMediaTypeWithMediaID(mSelectedPrinterInfo->selectedMediaType()->value()) == kBorderedCard;
}

std::optional<int64_t> KRPrinterManager::cardPaperSizeID() const
{
    const QList<int64_t> card = mDictSNtoQORID.value(QStringLiteral("CA"));
    if (!mSelectedPrinterInfo || card.isEmpty() || !anyValueIn(mAllPaperSizeList, card))
        return std::nullopt;
    return card.first();
}

bool KRPrinterManager::isPrinterSupportFunction(KRTemplateFunction function) const
{
    if (function == KRTemplateFunction::photoBook)
        return isPhotoBookPrintSupport();
    if (function == KRTemplateFunction::idCard)
        return mSelectedPrinterInfo && mSelectedPrinterInfo->cardTraySupport() == KRPrinterInfo::CardTraySupport::supported;
    return true;
}

bool KRPrinterManager::isPhotoBookPrintSupport() const
{
    // Either sign is enough: one of the duplex photo media, or the 5A paper (ID 120).
    return anyValueIn(mAllMediaList, kDuplexPhotoMedia)
        || anyValueIn(mAllPaperSizeList, mDictSNtoQORID.value(QStringLiteral("5A")));
}

// Applies the settings in a fixed order, since each step reads what the earlier ones left in the
// selected record. Disc templates, ID cards among them, take the short path, which sets neither
// paper size nor margins.
bool KRPrinterManager::setPrinterSettingWithTemplate(const KRTemplateInfo& templateInfo)
{
    const std::shared_ptr<KRTemplatePaperSizeObject>& layout = templateInfo.editedPaperSize();
    if (!layout || !isPrinterSupportFunction(templateInfo.function()))
        return false;

    if (templateInfo.isDiscModeTemplate()) {
        selectDiscLabelMode(true);
        // The record's status after the request decides, not the request itself, so a printer that
        // did not enter disc mode ends the attempt here.
        if (!mSelectedPrinterInfo || mSelectedPrinterInfo->diskModeStatus() != KRPrinterInfo::kDiskModeOn)
            return false;
        if (templateInfo.isIDCard())
            setDefaultMediaTypeWithTemplate(templateInfo);
        setDefaultPrintQualityWithTemplate(templateInfo);
        selectOrientation(KROrientation::portrait);
        return true;
    }

    const int64_t paperSizeID = paperSizeIDWithSN(layout->paperSizeId().value_or(QString()));
    if (paperSizeID == kNoPaperSize || !isSupportPaperSizeSelectedPrinter(layout->paperSizeId().value_or(QString())))
        return false;
    selectDiscLabelMode(false);
    // Margins go on before the paper is chosen because initPaperSizeCash() keeps a separate list
    // of the sizes offered without them; a size offered only with margins could otherwise be out
    // of reach. Whether margins can be switched is then asked for the new paper.
    selectMargin(true);
    selectPaperSize(paperSizeID);
    if (mSelectedPrinterInfo && mSelectedPrinterInfo->isMarginSelectable()) {
        selectMargin(templateInfo.borderType() == KRBorderType::bordered);
    } else {
        // With no choice of margins on this paper, a borderless template is refused and a bordered
        // one continues with margins.
        if (templateInfo.borderType() == KRBorderType::borderless)
            return false;
        selectMargin(true);
    }
    // Media comes after paper and margins so that canMediaTypeSelectable() is asked under the
    // settings the template will print with.
    setDefaultMediaTypeWithTemplate(templateInfo);
    setDefaultPrintQualityWithTemplate(templateInfo);
    selectOrientation(layout->orientation());
    return true;
}

void KRPrinterManager::setDefaultPrintQualityWithTemplate(const KRTemplateInfo& templateInfo)
{
    const KRPrinterInfo::Choices& qualities
        = mSelectedPrinterInfo ? mSelectedPrinterInfo->printQualities() : KRPrinterInfo::Choices();
    // With qualities A, B and C an ID card starts at C; with just one offered it falls to the
    // printer's default like other designs. When no default was recorded either, the quality stays
    // as it is.
    if (templateInfo.isIDCard() && qualities && qualities->size() >= 2)
        selectPrintQuality(qualities->last().value());
    else if (mDefaultPrintQuality)
        selectPrintQuality(*mDefaultPrintQuality);
}

void KRPrinterManager::setDefaultMediaTypeWithTemplate(const KRTemplateInfo& templateInfo)
{
    int64_t mediaID = 0;
    // A list of kinds takes precedence over the ID card rule, even when nothing in it can be
    // selected. Kinds are tried in the template's order and IDs in table order: "duplexphoto"
    // tries 196, then 197, and the first selectable one ends the search.
    if (const std::optional<QJsonArray>& kinds = templateInfo.mediaTypeIds()) {
        for (const QJsonValue& kind : *kinds) {
            for (int64_t id : mMediaTypeID.value(kind.toString())) {
                if (canMediaTypeSelectable(id)) {
                    selectMediaType(id);
                    return;
                }
            }
        }
    } else if (templateInfo.isIDCard()) {
        const QList<QorSettingData> cards = cardMediaListIsBorder(templateInfo.borderType() == KRBorderType::bordered);
        if (!cards.isEmpty())
            mediaID = cards.first().value();
    }
    // Reached when no listed kind was selectable, when no card media matched the border type, or
    // when neither rule applied; the ID is then 0, otherwise that of the first matching card.
    selectMediaType(mediaID);
}
