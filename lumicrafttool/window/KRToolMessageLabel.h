#pragma once

#include <QString>

class QLabel;
class QWidget;

// The message under the drop and clip views: the localised text of the key, centred, wrapped, in
// the views' blue.
namespace KRToolMessageLabel {

QLabel* create(const QString& key, QWidget* parent);

}  // namespace KRToolMessageLabel
