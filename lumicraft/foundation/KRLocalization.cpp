/*
 * Looks up text by key and fills placeholders in formats. Each lookup derives a table name from
 * the current locale and asks one shared cache, which loads a language's JSON on first use and
 * keeps it.
 */
#include "KRLocalization.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace {

const QString kFallbackLanguage = QStringLiteral("en");

// The tables read so far, by language; a language without a table maps to an empty one.
class StringTables
{
public:
    QString text(const QString& language, const QString& key)
    {
        // Held over both lookups, because table() may insert into mTables.
        QMutexLocker lock(&mMutex);
        const QJsonValue value = table(language).value(key);
        if (value.isString())
            return value.toString();
        // This call may insert and so move the stored tables; value is a copy and the first
        // reference is no longer used.
        const QJsonValue fallback = table(kFallbackLanguage).value(key);
        return fallback.isString() ? fallback.toString() : key;
    }

private:
    const QJsonObject& table(const QString& language)
    {
        auto found = mTables.find(language);
        if (found == mTables.end())
            found = mTables.insert(language, load(language));
        return *found;
    }

    static QJsonObject load(const QString& language)
    {
        QFile file(QStringLiteral(":/strings/%1.json").arg(language));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Malformed JSON, or a top level that is not an object, gives an empty table, which is
        // kept like any other.
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QMutex mMutex;
    QHash<QString, QJsonObject> mTables;
};

StringTables& stringTables()
{
    static StringTables tables;
    return tables;
}

// The language of the running locale as a table name: "ja" for "ja-JP", "en" for "en-US".
QString runningLanguage()
{
    const QStringList languages = QLocale().uiLanguages();
    const QString first = languages.isEmpty() ? kFallbackLanguage : languages.first();
    // Only the part before the first separator counts, so "zh-Hant-TW" gives "zh".
    return first.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

}  // namespace

QString KRLocalizedString(const QString& key)
{
    return stringTables().text(runningLanguage(), key);
}

QString KRStringWithFormat(const QString& format, const QStringList& arguments)
{
    static const QString placeholder = QStringLiteral("%@");
    QString result;
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = format.indexOf(placeholder, from);
        if (at < 0)
            break;
        result += QStringView(format).mid(from, at - from);
        result += argument;
        // The search goes on in the format, not in the result, so a "%@" inside an argument is
        // never filled: "%@ of %@" with "%@" and "3" gives "%@ of 3".
        from = at + placeholder.size();
    }
    result += QStringView(format).mid(from);
    return result;
}
