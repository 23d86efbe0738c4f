#pragma once

#include <QColor>
#include <QLabel>

// A label whose text and tooltip are localisation keys, drawn light grey while disabled and in
// its own colour again once enabled.
class KRLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString localizable MEMBER mLocalizable)
    Q_PROPERTY(QString toolTipLocalizable MEMBER mToolTipLocalizable)

public:
    explicit KRLabel(QWidget* parent = nullptr);

    // Shows the localised text and tooltip keys.
    void awakeFromNib();
    // Shows a text (the localised text of awakeFromNib goes through here too).
    virtual void setStringValue(const QString& text) { setText(text); }
    // The text colour shown now.
    QColor textColor() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QString mLocalizable;
    QString mToolTipLocalizable;
    QColor mNormalTextColor;
};
