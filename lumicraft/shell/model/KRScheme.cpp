/*
 * Parses a link into path components, raw query values and a project type, then answers questions
 * from those stored parts. Both factories end in initScheme, which fills the object only after the
 * text and the scheme have passed. The id getters read through getPropertyString, which yields
 * nothing unless the project type is gallery or artwell, and then through a filter for short ids
 * or plain file names, so a refused value looks just like an absent one.
 */
#include "KRScheme.h"

#include "KRShortIdentifier.h"

#include <QUrl>

namespace {

bool isLinkText(const QString& string)
{
    for (const QChar c : string)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    return !string.isEmpty();
}

// The host's leading decimal digits, as a number; 0 when it does not start with a digit.
quint64 leadingInteger(const QString& host)
{
    qsizetype digits = 0;
    while (digits < host.size() && host.at(digits) >= u'0' && host.at(digits) <= u'9')
        ++digits;
    bool ok = false;
    // "12ab" gives 12. No digits, or a number too large for 64 bits, makes the conversion fail and
    // gives 0, which is ProjectType::none.
    const quint64 value = host.left(digits).toULongLong(&ok);
    return ok ? value : 0;
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

}  // namespace

const QStringList& KRScheme::registeredSchemes()
{
    static const QStringList schemes = QStringLiteral(LUMICRAFT_URL_SCHEMES).split(u',', Qt::SkipEmptyParts);
    return schemes;
}

std::optional<KRScheme> KRScheme::initWithSchemeString(const QString& string)
{
    KRScheme scheme;
    if (!scheme.initScheme(string))
        return std::nullopt;
    return scheme;
}

std::optional<KRScheme> KRScheme::initWithURL(const QUrl& url)
{
    QString host = url.host(QUrl::FullyEncoded);
    const QStringList octets = host.split(u'.');
    if (octets.size() == 4) {
        quint64 number = 0;
        bool numeric = true;
        for (const QString& octet : octets) {
            bool ok = false;
            number = number * 256 + octet.toUInt(&ok);
            numeric = numeric && ok;
        }
        // A host of four labels that are not all numbers keeps its text.
        if (numeric)
            host = QString::number(number);
    }
    QString address = url.scheme() + QStringLiteral("://") + host + url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        address += u'?' + url.query(QUrl::FullyEncoded);
    return initWithSchemeString(address);
}

bool KRScheme::initScheme(const QString& string)
{
    if (!isLinkText(string))
        return false;
    const qsizetype schemeEnd = string.indexOf(QStringLiteral("://"));
    if (schemeEnd <= 0 || !registeredSchemes().contains(string.left(schemeEnd), Qt::CaseSensitive))
        return false;

    QString rest = string.mid(schemeEnd + 3);
    // Without a '#', indexOf gives -1 and left(-1) returns the whole string; the cuts at '?', '/'
    // and ':' below rely on the same.
    rest = rest.left(rest.indexOf(u'#'));  // the fragment takes no part
    const qsizetype queryStart = rest.indexOf(u'?');
    const QString query = queryStart < 0 ? QString() : rest.mid(queryStart + 1);
    const QString hierarchy = rest.left(queryStart);
    const qsizetype pathStart = hierarchy.indexOf(u'/');
    QString host = hierarchy.left(pathStart);
    // Drops user and port, so "u@1:80" leaves "1"; without an '@' the start is -1 + 1 = 0 and
    // nothing is cut.
    host = host.mid(host.lastIndexOf(u'@') + 1);
    host = host.left(host.indexOf(u':'));
    const QString path = pathStart < 0 ? QString() : hierarchy.mid(pathStart);

    mUrl = string;
    // Split before decoding, so an encoded slash (%2F) stays inside its component instead of
    // making two.
    for (const QString& element : path.split(u'/', Qt::SkipEmptyParts))
        mPathComponents.append(QUrl::fromPercentEncoding(element.toUtf8()));
    for (const QString& part : query.split(u'&')) {
        const qsizetype equals = part.indexOf(u'=');
        // Only the first '=' separates, so "a=b=c" stores "b=c" under "a". A part without '=' is
        // dropped, and for a repeated key the last value wins.
        if (equals >= 0)
            mQuerys.insert(part.left(equals), part.mid(equals + 1));
    }
    mProjectType = ProjectType(leadingInteger(host));
    return true;
}

QString KRScheme::pathComponentWithIndex(int index) const
{
    return index >= 0 && index < mPathComponents.size() ? mPathComponents.at(index) : QString();
}

QString KRScheme::getPropertyString(const QString& key) const
{
    if ((mProjectType != ProjectType::gallery && mProjectType != ProjectType::artwell) || mQuerys.isEmpty())
        return QString();
    return mQuerys.value(key);
}

QString KRScheme::fileNameProperty(const QString& key) const
{
    const QString value = getPropertyString(key);
    return isPlainFileName(value) ? value : QString();
}

int KRScheme::operationType() const
{
    // The comparison is case-sensitive, and a link without a path gives a null string here, which
    // ends as OperationNone.
    const QString operation = pathComponentWithIndex(0);
    if (operation == "top")
        return OperationTop;
    if (operation == "select")
        return OperationSelect;
    if (operation == "edit")
        return OperationEdit;
    return OperationNone;
}

QString KRScheme::identifierProperty(const QString& key) const
{
    return KRShortIdentifier::acceptedOrAbsent(getPropertyString(key));
}

QString KRScheme::topCategoryID() const
{
    return identifierProperty(QStringLiteral("TCA"));
}
QString KRScheme::subCategoryID() const
{
    return identifierProperty(QStringLiteral("SCA"));
}
QString KRScheme::templateID() const
{
    return fileNameProperty(QStringLiteral("TID"));
}
QString KRScheme::paperSizeID() const
{
    return fileNameProperty(QStringLiteral("SID"));
}
QString KRScheme::galleryPageID() const
{
    return identifierProperty(QStringLiteral("PID"));
}
bool KRScheme::hasTemplateID() const
{
    return !templateID().isEmpty();
}
bool KRScheme::hasPaperSizeID() const
{
    return !paperSizeID().isEmpty();
}

QString KRScheme::templateName() const
{
    if (mProjectType == ProjectType::none || !hasTemplateID())
        return QString();
    // With TID "a" and SID "b" this gives "a_b.lcpx"; without a usable SID there is no name,
    // although hasTemplateID() is true.
    if (mProjectType == ProjectType::artwell)
        return hasPaperSizeID() ? templateID() + u'_' + paperSizeID() + QStringLiteral(".lcpx") : QString();
    return templateID() + QStringLiteral(".lcpx");
}
