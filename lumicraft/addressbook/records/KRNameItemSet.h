#pragma once

#include <QString>
#include <QStringView>

// One name of an address: the main name (type 0) or joint name 1..5, each a family name, a name
// and an honorific. The strings are never null: absent text is stored as "".
class KRNameItemSet
{
public:
    // The type of the main name; joint name n has type n, up to the last.
    static constexpr unsigned mainNameType = 0;
    static constexpr unsigned lastJointNameType = 5;

    KRNameItemSet() = default;
    KRNameItemSet(unsigned nameType, const QString& familyName, const QString& name, const QString& title);

    unsigned nameType() const { return mNameType; }
    void setNameType(unsigned nameType) { mNameType = nameType; }
    const QString& familyName() const { return mFamilyName; }
    void setFamilyName(const QString& familyName);
    const QString& name() const { return mName; }
    void setName(const QString& name);
    const QString& title() const { return mTitle; }
    void setTitle(const QString& title);

    // Identifiers of the three fields as the name views of the address side use them: "FamilyName",
    // "Name", "NameTitle" for type 0, "JointFamilyName"n, "JointName"n, "JointNameTitle"n for type
    // n = 1..5, "" for any other type.
    QString familyNameIdentifer() const;
    QString nameIdentifer() const;
    QString titleIdentifer() const;

    // ---- Import
    // Sets the names from a CSV row's values. Split: the parts of the name value (the family-name
    // value is not used): one part is the family name of the main name or the name of a joint name,
    // further parts are joined into the name. Not split: the two values as they stand. Both names are
    // then cut to 10 units and the honorific goes through validateTitle().
    void setImportNameData(QStringView familyName, QStringView name, QStringView title, bool isNameSplitSet);
    // Leading ASCII and ideographic spaces removed, the rest split at every ASCII space, else at
    // every ideographic space; consecutive separators give empty parts; no parts for empty text.
    static QStringList splitName(const QString& text);
    // The honorific unchanged when empty or one of the eleven honorific texts, else the kanji "sama".
    static QString validateTitle(QStringView text);

    friend bool operator==(const KRNameItemSet&, const KRNameItemSet&) = default;

private:
    unsigned mNameType = 0;
    QString mFamilyName = QStringLiteral("");
    QString mName = QStringLiteral("");
    QString mTitle = QStringLiteral("");
};
