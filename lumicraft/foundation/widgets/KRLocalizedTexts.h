#pragma once

class QWidget;

// Interface files carry localisation keys as the texts of their labels, buttons, radio buttons
// and group titles; this puts the localised strings in their place, for the widget and
// every widget below it.
namespace KRLocalizedTexts {
void localize(QWidget* root);
}
