#pragma once

#include <QColor>
#include <QPushButton>

class QColorDialog;

// A button showing the chosen colour as a rounded swatch in a grey frame. A click opens the
// application's one colour panel on that colour; every colour picked there becomes the button's
// colour at once and is reported through colorDidChange(). With toggleType the button is an
// on/off button drawn by the style (no swatch, square corners) and opens the panel only when on.
class KRColorPaletteButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor)
    Q_PROPERTY(bool toggleType READ toggleType WRITE setToggleType)

public:
    explicit KRColorPaletteButton(QWidget* parent = nullptr);
    ~KRColorPaletteButton() override;

    QColor selectedColor() const { return mSelectedColor; }
    void setSelectedColor(const QColor& color);
    // The hover background: the stored colour while enabled, else transparent.
    QColor highlightColor() const;
    void setHighlightColor(const QColor& color) { mHighlightColor = color; }
    bool toggleType() const { return mToggleType; }
    void setToggleType(bool toggle);
    // 0 for a toggle button, else a tenth of the width.
    double layerRadius() const;

    // The application-wide colour panel (non-modal), made on first use.
    static QColorDialog* sharedColorPanel();
    // Points the panel at this button and shows it on the button's colour.
    void showColorPanel();
    bool isPanelTarget() const;

signals:
    void colorDidChange(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void clicked();

    QColor mSelectedColor = Qt::black;
    QColor mHighlightColor;
    bool mToggleType = false;
    bool mHovered = false;
};
