#pragma once

#include "KRTextView.h"

#include <QTextCharFormat>

// The text view of in-place editing: a plain-text view on a clear background, framed in the
// selection colour of the desktop's controls. It shows its text from the top, as the page draws it,
// and never scrolls.
class KREditingTextView : public KRTextView
{
    Q_OBJECT

public:
    // Width of the frame, points.
    static constexpr double kFrameWidth = 0.5;

    explicit KREditingTextView(QWidget* parent = nullptr);

    // A text object's character format as this view shows it at the size the canvas draws it.
    QTextCharFormat onScreen(QTextCharFormat format) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
