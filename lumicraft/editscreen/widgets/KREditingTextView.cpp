#include "KREditingTextView.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {
// The alternate selection colour of the desktop's controls.
const QColor kFrameColor(0, 99, 225);
}  // namespace

KREditingTextView::KREditingTextView(QWidget* parent)
    : KRTextView(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    // The text lies and wraps where the canvas draws it: no margin, no scroll bars, the text
    // engine's wrapping and glyph metrics.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(0);
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    document()->setDefaultTextOption(option);
    // The page draws the first line at the top of the frame whatever the frame's height and cuts
    // what runs past its bottom: the view shows its text from the top likewise and never scrolls,
    // not even to follow the cursor into a line taller than the frame.
    QScrollBar* lines = verticalScrollBar();
    connect(lines, &QScrollBar::rangeChanged, lines, [lines] { lines->setRange(0, 0); });
}

QTextCharFormat KREditingTextView::onScreen(QTextCharFormat format) const
{
    // The canvas draws a font's size in its own points, which are this view's pixels.
    QFont font = format.font();
    if (font.pointSizeF() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF()))));
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    return format;
}

void KREditingTextView::paintEvent(QPaintEvent* event)
{
    KRTextView::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QPen(kFrameColor, kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF bounds = viewport()->rect();
    painter.drawRect(bounds.adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));
}
