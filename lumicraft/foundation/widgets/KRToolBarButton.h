#pragma once

#include "KRButton.h"

// A toolbar button that shows its pressed state as a white rounded background: isSelected follows
// the press, and disabling clears it.
class KRToolBarButton : public KRButton
{
    Q_OBJECT

public:
    explicit KRToolBarButton(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};
