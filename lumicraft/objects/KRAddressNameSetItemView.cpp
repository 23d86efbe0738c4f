/*
 * Lays out a main person and any joint names in one address box, giving each person an equal cell
 * split into family name, given name and, for an addressee, title. One font size and one set of
 * part sizes, taken from the longest texts, serve the whole group, so the parts line up between
 * people. addNameSetItemView() runs the steps in a fixed order: cell size, font size, part sizes,
 * stretching, placing. Each placed part is recorded in mItemInfoList, and becomes a
 * KRAddressItemView only when the view is for display.
 */
#include "KRAddressNameSetItemView.h"

#include "KRAddressItemView.h"
#include "KRCustom.h"
#include "KRStringUtils.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"

#include <algorithm>
#include <typeinfo>

namespace {

// Added to the measured texts to reserve a gap after a name; it is not part of the text that is
// placed.
const QString nameSpacing = QString::fromUtf8("＿");

// Length in characters, not UTF-16 units.
qsizetype characterCount(const QString& text)
{
    // A character outside the basic Unicode plane takes two UTF-16 units, so a name of one such
    // kanji and one common one has size() 3 but counts as 2.
    return text.toUcs4().size();
}

}  // namespace

std::shared_ptr<KRAddressNameSetItemView>
KRAddressNameSetItemView::initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const KRNameSet& nameSet,
                                             const KRFontDataInfo& fontInfo, bool isDisplay)
{
    if (!info)
        return nullptr;
    auto view = std::make_shared<KRAddressNameSetItemView>();
    view->initWithPrintingFrame(QRectF(info->relativeCoordinates(), info->size()), 1.0);
    view->mObjectInfo = info;
    view->mNameSet = nameSet;
    view->mFontInfo = fontInfo;
    view->mIsDisplay = isDisplay;
    // Runs last because it reads the box, names, font and display flag stored above, as well as
    // the printing frame.
    view->addNameSetItemView();
    return view;
}

bool KRAddressNameSetItemView::isVerticalLayout() const
{
    return mObjectInfo->layout() == KRTextDirection::vertical;
}

bool KRAddressNameSetItemView::writesTitles() const
{
    // For other name types the title is neither given room in the line nor placed.
    return mObjectInfo->type() == KRTemplateAddressItemObject::NameType::addressee;
}

bool KRAddressNameSetItemView::isDisplayFamilyNameOrGivenName() const
{
    const KRNameItemSet& main = mNameSet.givenName();
    // A main person with nothing but a title does not count and gets no cell. Joint names are
    // counted without such a test.
    return !main.familyName().isEmpty() || !main.name().isEmpty();
}

bool KRAddressNameSetItemView::hasDifferentLengthsFamilyName() const
{
    QList<qsizetype> lengths;
    if (!mNameSet.givenName().familyName().isEmpty())
        lengths.append(characterCount(mNameSet.givenName().familyName()));
    for (const KRNameItemSet& joint : mNameSet.jointNameList()) {
        if (!joint.familyName().isEmpty())
            lengths.append(characterCount(joint.familyName()));
    }
    // Empty family names were left out, so lengths 2, 2 and none count as equal, while 2 and 3
    // differ. With no lengths at all the test is false and first() is not called.
    return std::any_of(lengths.cbegin(), lengths.cend(), [&](qsizetype length) { return length != lengths.first(); });
}

QString KRAddressNameSetItemView::longestOf(const std::function<QString(const KRNameItemSet&)>& field) const
{
    QString longest = field(mNameSet.givenName());
    for (const KRNameItemSet& joint : mNameSet.jointNameList()) {
        const QString candidate = field(joint);
        // A tie keeps the earlier text, starting with the main person's. Length is compared in
        // characters, not in drawn width.
        if (characterCount(candidate) > characterCount(longest))
            longest = candidate;
    }
    return longest;
}

QString KRAddressNameSetItemView::standerdFamilyName() const
{
    QString family = longestOf([](const KRNameItemSet& item) { return item.familyName(); });
    // The gap is added only to a real name, so a group without family names reserves no room for
    // one. Full-width conversion follows, as the placed text is converted by the same box setting.
    if (!family.isEmpty())
        family += nameSpacing;
    return mObjectInfo->convertFullWidth() ? KRCustom::stringToFullWidth(family) : family;
}

QString KRAddressNameSetItemView::standerdJointName() const
{
    QString given = longestOf([](const KRNameItemSet& item) { return item.name(); });
    if (!given.isEmpty())
        given += nameSpacing;
    return mObjectInfo->convertFullWidth() ? KRCustom::stringToFullWidth(given) : given;
}

QString KRAddressNameSetItemView::standerdTitle() const
{
    const QString title = longestOf([](const KRNameItemSet& item) { return item.title(); });
    return mObjectInfo->convertFullWidth() ? KRCustom::stringToFullWidth(title) : title;
}

QString KRAddressNameSetItemView::standerdName() const
{
    const QString title = standerdTitle();
    // Joins the longest parts even if they belong to different people, so one size can serve the
    // group. Family names of 3 and 2 characters with given names of 1 and 2 are measured, gaps
    // included, as 3 + 1 + 2 + 1 = 7 characters, plus a title.
    return standerdFamilyName() + standerdJointName() + (writesTitles() && !title.isEmpty() ? title : QString());
}

void KRAddressNameSetItemView::addNameSetItemView()
{
    if (initOneItemSize() == 0)
        return;
    initFontSize();
    setItemSize();
    validateItemSize();
    const bool vertical = isVerticalLayout();
    const bool mainPlaced = isDisplayFamilyNameOrGivenName();
    // Vertical columns count from 1 because a column's left edge lies index cell widths in from
    // the right edge; horizontal rows count from 0.
    if (mainPlaced)
        appendNameViewWithNameItem(mNameSet.givenName(), vertical ? 1 : 0);
    const QList<KRNameItemSet> joints = mNameSet.jointNameList();
    // Joint names move up when there is no main person. With a main person and two joint names the
    // joints get 2 and 3 in a vertical box, 1 and 2 in a horizontal one.
    for (int i = 0; i < joints.size(); ++i)
        appendNameViewWithNameItem(joints.at(i), (mainPlaced ? i + 1 : i) + (vertical ? 1 : 0));
}

int KRAddressNameSetItemView::initOneItemSize()
{
    const int people = int(mNameSet.jointNameList().size()) + (isDisplayFamilyNameOrGivenName() ? 1 : 0);
    // Stops before the division by the number of people and tells the caller that there is nothing
    // to place.
    if (people == 0)
        return 0;
    const QSizeF box = mObjectInfo->size();
    // Vertical people share the width, horizontal ones the height: three people in a vertical box
    // of 300 × 900 get 100 × 900 each.
    mOneItemSize = isVerticalLayout() ? QSizeF(box.width() / people, box.height()) : QSizeF(box.width(), box.height() / people);
    return people;
}

void KRAddressNameSetItemView::initFontSize()
{
    const std::shared_ptr<KRTemplateFontInfo>& font = mObjectInfo->fontInfo();
    const double standard = font ? double(font->size()) : 0.0;
    const double minimum = font ? double(font->minsize()) : 0.0;
    mFontSize = KRStringUtils::fontSizeWithString(standerdName(), mOneItemSize, standard, minimum, mFontInfo.fontName(),
                                                  mObjectInfo->layout());
}

KRTextAttributes KRAddressNameSetItemView::nameSetItemAttributes() const
{
    // Uses the fitted size as it is. The item views round it down to whole points, so their font
    // is no larger than the one measured here.
    return KRStringUtils::attributesWithFont(KRStringUtils::fontWithFontName(mFontInfo.fontName(), mFontSize), Qt::AlignLeft,
                                             mFontInfo.color(), isVerticalLayout());
}

void KRAddressNameSetItemView::setItemSize()
{
    const KRTextAttributes attributes = nameSetItemAttributes();
    const bool vertical = isVerticalLayout();
    // Length here runs along the writing direction: height for vertical text, width for
    // horizontal. The other side of each part is that of the person's cell.
    const auto length = [&](const QString& text) {
        return vertical ? KRStringUtils::verticalViewSizeWithString(text, attributes).height()
                        : KRStringUtils::horizontalViewSizeWithString(text, attributes).width();
    };
    const auto cellSize = [&](double cellLength) {
        return vertical ? QSizeF(mOneItemSize.width(), cellLength) : QSizeF(cellLength, mOneItemSize.height());
    };
    mFamilyNameSize = cellSize(length(standerdFamilyName()));
    mJointNameSize = cellSize(length(standerdJointName()));
    mTitleSize = cellSize(length(standerdTitle()));
}

void KRAddressNameSetItemView::validateItemSize()
{
    const bool vertical = isVerticalLayout();
    const auto lengthOf = [vertical](const QSizeF& size) { return vertical ? size.height() : size.width(); };
    const auto withLength = [vertical](QSizeF& size, double length) {
        if (vertical)
            size.setHeight(length);
        else
            size.setWidth(length);
    };
    // The title's length is set aside first, and the two names share the rest. In a line of 600
    // with a title of 100 they share 500, half being 250.
    double line = lengthOf(mOneItemSize);
    if (writesTitles())
        line -= lengthOf(mTitleSize);
    const double half = line / 2.0;
    const double family = lengthOf(mFamilyNameSize);
    const double given = lengthOf(mJointNameSize);
    // With 500 to share, names of 120 and 180 both get 250. A family name of 300 leaves 200 for
    // the given name, and a given name of 300 beside a family name of 120 leaves 200 for the
    // family name.
    if (family <= half && given <= half) {
        withLength(mFamilyNameSize, half);
        withLength(mJointNameSize, half);
    } else if (family > half) {
        withLength(mJointNameSize, line - family);
    } else {
        withLength(mFamilyNameSize, line - given);
    }
}

void KRAddressNameSetItemView::appendNameViewWithNameItem(const KRNameItemSet& item, int index)
{
    const bool vertical = isVerticalLayout();
    // Clones, so that the alignments set below do not reach the template's own box. The given name
    // and the title use the same clone.
    auto familyBox = mObjectInfo->clone();
    auto nameBox = mObjectInfo->clone();
    // Family names of unequal length begin at the same edge; equal ones are centred in their part.
    const KRBoxAlignment familyAlignment = hasDifferentLengthsFamilyName() ? KRBoxAlignment::start : KRBoxAlignment::center;
    if (vertical) {
        familyBox->setVerticalAlignment(familyAlignment);
        nameBox->setVerticalAlignment(KRBoxAlignment::start);
    } else {
        familyBox->setHorizontalAlignment(familyAlignment);
        nameBox->setHorizontalAlignment(KRBoxAlignment::start);
    }
    const QSizeF whole = printingFrame().size();
    QRectF family;
    QRectF given;
    QRectF title;
    if (vertical) {
        // Columns run from right to left: in a box 300 wide with cells of 100, indexes 1, 2 and 3
        // start at x = 200, 100 and 0.
        const double x = whole.width() - index * mOneItemSize.width();
        family = QRectF(QPointF(x, 0.0), mFamilyNameSize);
        given = QRectF(QPointF(x, mFamilyNameSize.height()), mJointNameSize);
        // Placed back from the far end of the box, so titles line up whatever the lengths of the
        // names before them.
        title = QRectF(QPointF(x, whole.height() - mTitleSize.height()), mTitleSize);
    } else {
        const double y = index * mOneItemSize.height();
        family = QRectF(QPointF(0.0, y), mFamilyNameSize);
        given = QRectF(QPointF(mFamilyNameSize.width(), y), mJointNameSize);
        title = QRectF(QPointF(whole.width() - mTitleSize.width(), y), mTitleSize);
    }
    // Added even when the family name is empty, unlike the given name and title, so a placed
    // person has at least this entry in mItemInfoList.
    appendItemViewWithPrintingFrame(family, familyBox, item.familyName(), item.familyNameIdentifer());
    if (!item.name().isEmpty())
        appendItemViewWithPrintingFrame(given, nameBox, item.name(), item.nameIdentifer());
    if (writesTitles() && !item.title().isEmpty())
        appendItemViewWithPrintingFrame(title, nameBox, item.title(), item.titleIdentifer());
}

void KRAddressNameSetItemView::appendItemViewWithPrintingFrame(const QRectF& frame,
                                                               const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                                               const QString& data, const QString& identifier)
{
    // Recorded before the display test, so the list describes the layout even when no views are
    // made. The list drops any fraction of the font size, while the view below is given mFontSize
    // itself.
    mItemInfoList.append(KRNameSetItemInfo{info, data, frame, qint64(mFontSize), identifier});
    if (!mIsDisplay)
        return;
    if (auto item = KRAddressItemView::initWithPrintingFrame(frame, mFontSize, info, data, mFontInfo))
        addSubview(item);
}

std::shared_ptr<KREditView> KRAddressNameSetItemView::printingView()
{
    // The copy gets the frame and copies of the finished items, but no box, names or item list.
    // The layout methods read mObjectInfo and must not be called on it.
    auto copy = std::make_shared<KRAddressNameSetItemView>();
    copy->initWithPrintingFrame(printingFrame(), 1.0);
    for (const std::shared_ptr<ViewNode>& subview : subviews()) {
        // The exact type is compared, so a subview of a class derived from KRAddressItemView is
        // left out of the copy.
        if (auto* item = dynamic_cast<KRAddressItemView*>(subview.get()); item && typeid(*item) == typeid(KRAddressItemView))
            copy->addSubview(item->printingView());
    }
    return copy;
}
