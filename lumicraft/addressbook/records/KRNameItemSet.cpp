/*
 * Holds one person's family name, given name and title, for the main addressee or a numbered joint
 * name. Texts pass through a filter that turns null into empty, so the getters' values are never
 * null. Import goes further: it can split a full name at spaces, cuts both names to the field
 * limit and maps the title to a known honorific before using the same setters.
 */
#include "KRNameItemSet.h"

#include "KRImportFieldCut.h"

#include "KRLocalization.h"

namespace {

QString nonNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Applied on import only; the constructor and the setters store names of any length.
constexpr qsizetype nameLength = 10;

// A joint type has its number appended to the joint text. Types above the last joint one give an
// empty text.
QString identifier(unsigned nameType, const char* mainName, const char* jointName)
{
    if (nameType == KRNameItemSet::mainNameType)
        return QString::fromLatin1(mainName);
    if (nameType <= KRNameItemSet::lastJointNameType)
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
    // The number ends up after "Title" here, whereas the import table's keys have it before:
    // jointName%1Title.
    return identifier(mNameType, "NameTitle", "JointNameTitle");
}

void KRNameItemSet::setImportNameData(QStringView familyName, QStringView name, QStringView title, bool isNameSplitSet)
{
    QString family;
    QString given;
    // When splitting, the full name is expected in name, and familyName is ignored.
    if (isNameSplitSet) {
        const QStringList parts = splitName(name.toString());
        family = QStringLiteral("");
        given = QStringLiteral("");
        // A single word is the family name of the main addressee but the given name of a joint
        // one.
        if (parts.size() == 1) {
            (mNameType == mainNameType ? family : given) = parts.first();
        } else if (parts.size() > 1) {
            family = parts.first();
            // Everything after the first part is joined without spaces: "A B C" gives family name
            // "A" and given name "BC".
            given = parts.mid(1).join(QString());
        }
    } else {
        family = familyName.toString();
        given = name.toString();
    }
    setFamilyName(cutImportField(std::move(family), nameLength));
    setName(cutImportField(std::move(given), nameLength));
    setTitle(validateTitle(title));
}

QStringList KRNameItemSet::splitName(const QString& text)
{
    if (text.isEmpty())
        return {};
    qsizetype start = 0;
    // Leading spaces of both widths are skipped, as they would otherwise produce an empty first
    // part.
    while (start < text.size() && (text.at(start) == u' ' || text.at(start) == u'\u3000'))
        ++start;
    const QString rest = text.mid(start);
    // An ASCII space takes precedence; ideographic spaces then stay inside the parts. Repeated or
    // trailing spaces yield empty parts: "A " gives "A" and "".
    if (rest.contains(u' '))
        return rest.split(u' ');
    if (rest.contains(u'\u3000'))
        return rest.split(u'\u3000');
    return {rest};
}

QString KRNameItemSet::validateTitle(QStringView text)
{
    // The honorific texts are the same in every language table; looked up once.
    static const QStringList titles = [] {
        // The first key matters: its text is the fallback for unknown titles.
        QStringList texts;
        for (const char* key :
             {"add_address_title_sama_kanji", "add_address_title_dono", "add_address_title_onchu", "add_address_title_teacher",
              "add_address_title_kun_kanji", "add_address_title_chan", "add_address_title_kun", "add_address_title_sama",
              "add_address_title_san", "add_address_title_ate", "add_address_title_yuki"})
            texts << KRLocalizedString(QString::fromLatin1(key));
        return texts;
    }();
    // An empty title stays empty instead of receiving the fallback.
    if (text.isEmpty())
        return text.toString();
    const qsizetype known = titles.indexOf(text);
    return titles.at(known >= 0 ? known : 0);
}
