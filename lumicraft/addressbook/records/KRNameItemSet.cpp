#include "KRNameItemSet.h"

#include "KRImportFieldCut.h"

#include "KRLocalization.h"

namespace {

QString nonNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

constexpr qsizetype nameLength = 10;

QString identifier(unsigned nameType, const char* mainName, const char* jointName)
{
    if (nameType == 0)
        return QString::fromLatin1(mainName);
    if (nameType <= 5)
        return QString::fromLatin1(jointName) + QString::number(nameType);
    return QStringLiteral("");
}

}  // namespace

KRNameItemSet::KRNameItemSet(unsigned nameType, const QString& familyName, const QString& name, const QString& title)
    : mNameType(nameType)
    , mFamilyName(nonNull(familyName))
    , mName(nonNull(name))
    , mTitle(nonNull(title))
{
}

void KRNameItemSet::setFamilyName(const QString& familyName)
{
    mFamilyName = nonNull(familyName);
}

void KRNameItemSet::setName(const QString& name)
{
    mName = nonNull(name);
}

void KRNameItemSet::setTitle(const QString& title)
{
    mTitle = nonNull(title);
}

QString KRNameItemSet::familyNameIdentifer() const
{
    return identifier(mNameType, "FamilyName", "JointFamilyName");
}

QString KRNameItemSet::nameIdentifer() const
{
    return identifier(mNameType, "Name", "JointName");
}

QString KRNameItemSet::titleIdentifer() const
{
    return identifier(mNameType, "NameTitle", "JointNameTitle");
}

void KRNameItemSet::setImportNameData(const QString& familyName, const QString& name, const QString& title, bool isNameSplitSet)
{
    QString family = familyName;
    QString given = name;
    if (isNameSplitSet) {
        const QStringList parts = splitName(name);
        family = QStringLiteral("");
        given = QStringLiteral("");
        if (parts.size() == 1) {
            (mNameType == 0 ? family : given) = parts.first();
        } else if (parts.size() > 1) {
            family = parts.first();
            given = parts.mid(1).join(QString());
        }
    }
    setFamilyName(cutImportField(family, nameLength));
    setName(cutImportField(given, nameLength));
    setTitle(validateTitle(title));
}

QStringList KRNameItemSet::splitName(const QString& text)
{
    if (text.isEmpty())
        return {};
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == u' ' || text.at(start) == u'\u3000'))
        ++start;
    const QString rest = text.mid(start);
    if (rest.contains(u' '))
        return rest.split(u' ');
    if (rest.contains(u'\u3000'))
        return rest.split(u'\u3000');
    return {rest};
}

QString KRNameItemSet::validateTitle(const QString& text)
{
    // The honorific texts are the same in every language table; looked up once.
    static const QStringList titles = [] {
        QStringList texts;
        for (const char* key :
             {"add_address_title_sama_kanji", "add_address_title_dono", "add_address_title_onchu", "add_address_title_teacher",
              "add_address_title_kun_kanji", "add_address_title_chan", "add_address_title_kun", "add_address_title_sama",
              "add_address_title_san", "add_address_title_ate", "add_address_title_yuki"})
            texts << KRLocalizedString(QString::fromLatin1(key));
        return texts;
    }();
    if (text.isEmpty() || titles.contains(text))
        return text;
    return titles.first();
}
