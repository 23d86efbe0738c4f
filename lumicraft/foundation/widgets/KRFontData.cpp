#include "KRFontData.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QThreadPool>

KRFontData::KRFontData(const QString& familyName)
    : mFamilyName(familyName)
    , mLocalizedFamilyName(familyName)
{
}

KRFontList& KRFontList::shared()
{
    static KRFontList* list = new KRFontList;
    return *list;
}

void KRFontList::load()
{
    if (mLoaded || mLoading)
        return;
    mLoading = true;
    // The global pool, which the application waits for when it ends.
    QThreadPool::globalInstance()->start([] {
        QList<KRFontData> fonts;
        for (const QString& family : KRFontList::familyNames(QFontDatabase::families()))
            fonts.append(KRFontData(family));
        QMetaObject::invokeMethod(
            &KRFontList::shared(), [fonts] { KRFontList::shared().setFonts(fonts); }, Qt::QueuedConnection);
    });
}

QStringList KRFontList::familyNames(const QStringList& databaseFamilies)
{
    // The database tells families of the same name from different foundries apart as
    // "Name [Foundry]"; a font is asked for, and drawn, by its name alone.
    static const QRegularExpression foundryTag(QStringLiteral(R"( \[[^\]]*\]$)"));
    QStringList names;
    for (QString family : databaseFamilies) {
        family.remove(foundryTag);
        if (!family.isEmpty() && !names.contains(family))
            names.append(family);
    }
    return names;
}

void KRFontList::setFonts(const QList<KRFontData>& fonts)
{
    mFonts = fonts;
    mLoaded = true;
    mLoading = false;
    emit loaded();
}
