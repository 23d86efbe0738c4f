#pragma once

#include <QComboBox>

// Lists every installed font family by its localised name (item data: the family name). Made
// before the font list has loaded, it shows no items and fills itself when the list arrives.
class KRFontPopupButton : public QComboBox
{
    Q_OBJECT

public:
    explicit KRFontPopupButton(QWidget* parent = nullptr);

    // Replaces the items with the application's font list.
    virtual void initItems();
    // Selects the family a text of that font name is drawn in (its own when installed, else the
    // family that stands for it), else the default family when listed, else the first listed
    // family; nothing while the list is empty.
    virtual void selectWithFontName(const QString& name);
};

// Lists the point sizes 3 to 12, the even sizes 14 to 48, 72 and 192 (item data: the size).
class KRFontSizePopupButton : public QComboBox
{
    Q_OBJECT

public:
    explicit KRFontSizePopupButton(QWidget* parent = nullptr);

    void initItems();
    // Selects the listed size nearest to the size rounded to a whole point (ties go to the larger
    // size); nearer to 0 than to 3 selects nothing; above 192 or negative keeps the selection.
    void selectWithFontSize(double size);
};
