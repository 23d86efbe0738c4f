#pragma once

#include <QString>
#include <QWidget>

// The base of page controllers, inspectors and popovers. The controller is its own view; its
// interface is the one named after its class (a subclass sets up its generated interface, or
// builds it in code, in its constructor).
class KRBaseViewController : public QWidget
{
    Q_OBJECT

public:
    explicit KRBaseViewController(QWidget* parent = nullptr);

    // The name of the controller's interface file: the name of its most derived class
    // (every subclass declares Q_OBJECT).
    QString nibName() const;
};
