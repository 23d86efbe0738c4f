#pragma once

#include "KRAddressObjectBase.h"
#include "KRFontDataInfo.h"
#include "KRNameSet.h"
#include "KRNameSetItemInfo.h"
#include "KRTextAttributes.h"

#include <QList>
#include <QSizeF>

#include <functional>

#include <memory>

class KRTemplateAddressItemObject;

// The name block of an address: one row (horizontal writing) or one column (vertical writing,
// counted from the right) per person, the main person first, all at one font size fitted to the
// longest family name, given name and title together. Each placed cell is recorded as a
// KRNameSetItemInfo; with isDisplay an item view is also built for it. Computed once, when made.
// A block without any name places nothing.
class KRAddressNameSetItemView : public KRAddressObjectBase
{
public:
    KRAddressNameSetItemView() = default;

    // Printing frame = the box's (relativeCoordinates, size) at scale 1.0. None without a box.
    static std::shared_ptr<KRAddressNameSetItemView>
    initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const KRNameSet& nameSet,
                       const KRFontDataInfo& fontInfo, bool isDisplay);

    const std::shared_ptr<KRTemplateAddressItemObject>& objectInfo() const { return mObjectInfo; }
    const KRNameSet& nameSet() const { return mNameSet; }
    const KRFontDataInfo& fontInfo() const { return mFontInfo; }
    // Print units.
    double fontSize() const { return mFontSize; }
    QSizeF oneItemSize() const { return mOneItemSize; }
    QSizeF familyNameSize() const { return mFamilyNameSize; }
    QSizeF jointNameSize() const { return mJointNameSize; }
    QSizeF titleSize() const { return mTitleSize; }
    const QList<KRNameSetItemInfo>& itemInfoList() const { return mItemInfoList; }

    // The measuring strings: the longest family name (the first of equal ones) followed by "＿",
    // likewise the given names, the longest title; full width when the box asks for it.
    QString standerdFamilyName() const;
    QString standerdJointName() const;
    QString standerdTitle() const;
    // Family + given name + title (the title only when the box writes titles).
    QString standerdName() const;
    // Whether the main person has a family or a given name.
    bool isDisplayFamilyNameOrGivenName() const;
    // Whether the non-empty family names (main, then the joint names) differ in length
    // (characters); false for fewer than two.
    bool hasDifferentLengthsFamilyName() const;
    // Whether the box writes titles (an addressee's name block).
    bool writesTitles() const;

    // A name block at the same frame holding the print copies of the item views, in order.
    std::shared_ptr<KREditView> printingView() override;

private:
    void addNameSetItemView();
    // Returns the number of people placed in rows or columns.
    int initOneItemSize();
    void initFontSize();
    void setItemSize();
    void validateItemSize();
    KRTextAttributes nameSetItemAttributes() const;
    void appendNameViewWithNameItem(const KRNameItemSet& item, int index);
    void appendItemViewWithPrintingFrame(const QRectF& frame, const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                         const QString& data, const QString& identifier);
    // The longest of the people's texts, the main person first.
    QString longestOf(const std::function<QString(const KRNameItemSet&)>& field) const;
    bool isVerticalLayout() const;

    std::shared_ptr<KRTemplateAddressItemObject> mObjectInfo;
    KRNameSet mNameSet;
    KRFontDataInfo mFontInfo;
    bool mIsDisplay = false;
    double mFontSize = 0.0;
    QSizeF mOneItemSize{0, 0};
    QSizeF mFamilyNameSize{0, 0};
    QSizeF mJointNameSize{0, 0};
    QSizeF mTitleSize{0, 0};
    QList<KRNameSetItemInfo> mItemInfoList;
};
