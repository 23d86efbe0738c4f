#pragma once

class QWidget;

// The selection screens' interface files carry localisation keys as the texts of their labels,
// buttons and radio buttons; this puts the localised strings in their place, for the widget and
// every widget below it.
namespace KRLocalizedTexts {
void localize(QWidget* root);
}
