#pragma once

#include "KRBaseCollectionViewItem.h"

#include <QFont>
#include <QString>

// One tab of the inspector's tab strip: a rounded outline open at the bottom, the title (11 points
// in the system font outside Japanese), and, when selected, a highlight, a bar along the bottom
// and a blue title; otherwise a line along the bottom and a grey title.
class KREditManuTabCollectionViewItem : public KRBaseCollectionViewItem
{
    Q_OBJECT
public:
    explicit KREditManuTabCollectionViewItem(QObject* parent = nullptr);

    // The width of a tab that shows each of the titles whole when set in the strip's font: at least
    // minimumWidth.
    static int widthForTitles(const QStringList& titles, const QFont& stripFont, int minimumWidth);

    // A title as a tab of tabWidth shows it: on one line in the title font, ending in an ellipsis
    // when the tab is too narrow for it (the whole title is the tab's tool tip).
    struct ShownTitle
    {
        QFont font;
        QString text;
    };
    static ShownTitle shownTitle(const QString& title, const QFont& stripFont, int tabWidth);

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;
};
