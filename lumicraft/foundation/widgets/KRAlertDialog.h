#pragma once

#include "KRAlert.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

// The alert window: icon by style, message in bold, informative text, optional accessory
// widget and suppression check box, and the buttons in a row from the right in the order added
// (the first is the default button, on the right). exec() answers 1000 + the button's index.
// Escape and closing the window press the button titled "cancel" when there is one.
// It always fits the screen it opens on with its buttons: a word too wide for the text (a long
// path) is shortened in the middle, the texts whole are then in a details box below, and texts
// taller than the screen scroll.
class KRAlertDialog : public QDialog
{
    Q_OBJECT
public:
    KRAlertDialog(const KRAlert& alert, QWidget* parent = nullptr);
    // Hands the accessory widget back to its owner (it is not deleted with the dialog).
    ~KRAlertDialog() override;

    bool isSuppressionChecked() const;
    // The box with the texts whole; none when nothing was shortened.
    QPlainTextEdit* detailsBox() const { return mDetailsBox; }

    void reject() override;

private:
    QPointer<QWidget> mAccessoryView;
    QCheckBox* mSuppressionBox = nullptr;
    QPlainTextEdit* mDetailsBox = nullptr;
    int mCancelAnswer = -1;
};
