#pragma once

#include "KRAlert.h"

#include <QDialog>

class QCheckBox;

// The alert window: icon by style, message in bold, informative text, optional accessory
// widget and suppression check box, and the buttons in a row from the right in the order added
// (the first is the default button, on the right). exec() answers 1000 + the button's index.
// Escape and closing the window press the button titled "cancel" when there is one.
class KRAlertDialog : public QDialog
{
    Q_OBJECT
public:
    KRAlertDialog(const KRAlert& alert, QWidget* parent = nullptr);
    // Hands the accessory widget back to its owner (it is not deleted with the dialog).
    ~KRAlertDialog() override;

    bool isSuppressionChecked() const;

    void reject() override;

private:
    QPointer<QWidget> mAccessoryView;
    QCheckBox* mSuppressionBox = nullptr;
    int mCancelAnswer = -1;
};
