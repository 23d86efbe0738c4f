#pragma once

#include <QFont>
#include <QString>

// How characters stand in vertical writing. A line is laid out horizontally along its column and
// the column turned by 90 degrees; each character then either stands upright (turned back in its
// advance box) or lies sideways with the line, as its Unicode vertical orientation says.
class KRVerticalText
{
public:
    // The text with every character of orientation Tu or Tr that has a vertical presentation form
    // (a character whose compatibility decomposition is <vertical>) replaced by that form, when
    // the font draws it.
    static QString withPresentationForms(const QString& text, const QFont& font);
    // Whether the code point stands upright in a column: orientation U or Tu. Characters of
    // orientation R and Tr lie sideways.
    static bool isUpright(char32_t codePoint);
};
