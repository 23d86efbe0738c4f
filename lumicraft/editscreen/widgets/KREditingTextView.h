#pragma once

#include "KRTextView.h"

// The text view of in-place editing: a plain-text view on a clear background, framed in the
// selection colour of the desktop's controls.
class KREditingTextView : public KRTextView
{
    Q_OBJECT

public:
    // Width of the frame, points.
    static constexpr double kFrameWidth = 0.5;

    explicit KREditingTextView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
