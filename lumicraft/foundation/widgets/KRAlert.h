#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// One alert or confirmation as built by KRAlertController, before a presenter shows it.
// Texts are final (already localised). A presenter answers 1000 + the index of the button
// pressed (1000 for the first button, also when the alert has no buttons of its own and shows a
// single default one) and reports the state of the suppression check box.
struct KRAlert
{
    enum Style { StyleWarning = 0, StyleInformational = 1, StyleCritical = 2 };

    QString windowTitle;
    QString messageText;
    QString informativeText;  // null: no informative text
    int style = StyleWarning;
    QStringList buttons;  // in the order added; empty: one default button
    QPointer<QWidget> accessoryView;
    bool showsSuppressionButton = false;
    QString suppressionButtonTitle;
    bool suppressionChecked = false;  // set by the presenter when the alert ends
    // Kept above the windows of other programs: the alert of a start that shows no window of its own
    // would else open unseen under the running copy's window.
    bool staysOnTop = false;
};

// The first button's answer; the n-th button answers kAlertFirstButtonReturn + n.
constexpr int kAlertFirstButtonReturn = 1000;
