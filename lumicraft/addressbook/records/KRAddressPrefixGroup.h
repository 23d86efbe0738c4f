#pragma once

#include "KRAddressDataInfo.h"

#include <QList>
#include <QMap>
#include <QString>

// The kana index of the address list: 48 syllable heads あ..ん and the catch-all head ＃, each with
// its member characters (plain, small, voiced and semi-voiced hiragana, their katakana, the
// half-width katakana of plain and small forms, a few archaic forms). Constant data.
class KRAddressPrefixGroup
{
public:
    static constexpr char16_t otherHead = 0xFF03;  // ＃, FULLWIDTH NUMBER SIGN

    // The head of a reading: the group whose members hold its first UTF-16 unit; ＃ for an empty or
    // null reading and for every character in no group (Latin, digits, kanji, ー, punctuation).
    static char16_t groupPrefixUnicodeWithString(const QString& reading);

    // Orders a list fetched sorted by reading: group by group in head order (あ..ん, then ＃), each
    // group in incoming order, records without a reading last in incoming order.
    static void sortToGroupWithList(QList<KRAddressDataInfo>& list);

    // The order sortToGroupWithList gives a list fetched in id order: group by group in head order,
    // records without a reading (absent ones first) last; within a group by reading in UTF-16 code
    // units. Records equal in it keep their id order.
    static bool isListedBefore(const KRAddressDataInfo& a, const KRAddressDataInfo& b);
    // Puts records stored after every listed one (larger ids, in id order) into their places in a
    // list in that order: the list comes out as a fresh fetch of all of them would be ordered.
    static void mergeIntoList(QList<KRAddressDataInfo>& list, QList<KRAddressDataInfo> added);

    // Index heads of an ordered list: row index in decimal → head of the group starting at that row.
    static QMap<QString, QString> addressPrefixWithAddressList(const QList<KRAddressDataInfo>& list);
};
