#pragma once

#include <QDialog>

// The window of the splash and About window. Escape and the window manager close either form,
// telling closedByUser() first; the splash then ends the start-up (KRSplashWindow).
class KRSplashWindowBase : public QDialog
{
    Q_OBJECT
public:
    explicit KRSplashWindowBase(QWidget* parent = nullptr);

    void reject() override;

signals:
    void closedByUser();
};
