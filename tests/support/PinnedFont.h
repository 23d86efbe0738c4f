#pragma once

#include <QFontDatabase>
#include <QString>

// The one font file that text tests measure with, registered once, so that numbers are the same
// on every machine. Answers its family name.
inline QString pinnedFontFamily()
{
    static const QString family = [] {
        const int id
            = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.contains(QStringLiteral("Noto Sans CJK JP")) ? QStringLiteral("Noto Sans CJK JP") : QString();
    }();
    return family;
}

// The pinned font at a size in layout units.
inline QFont pinnedFont(double size)
{
    QFont font(pinnedFontFamily());
    font.setPointSizeF(size);
    return font;
}
