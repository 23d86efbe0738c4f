#pragma once

#include <QDialog>

// The window of the splash and About window. While it cannot be closed (the splash form) neither
// the Escape key nor the window manager closes it: only the start-up does, when it is done.
class KRSplashWindowBase : public QDialog
{
    Q_OBJECT
public:
    explicit KRSplashWindowBase(QWidget* parent = nullptr);

    bool isClosable() const { return mClosable; }
    void setClosable(bool closable) { mClosable = closable; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool mClosable = true;
};
