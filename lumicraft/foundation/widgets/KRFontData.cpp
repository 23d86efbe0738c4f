#include "KRFontData.h"

#include <QCoreApplication>
#include <QFontDatabase>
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
        for (const QString& family : QFontDatabase::families())
            fonts.append(KRFontData(family));
        QMetaObject::invokeMethod(
            &KRFontList::shared(), [fonts] { KRFontList::shared().setFonts(fonts); }, Qt::QueuedConnection);
    });
}

void KRFontList::setFonts(const QList<KRFontData>& fonts)
{
    mFonts = fonts;
    mLoaded = true;
    mLoading = false;
    emit loaded();
}
