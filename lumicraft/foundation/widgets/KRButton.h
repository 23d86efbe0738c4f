#pragma once

#include <QColor>
#include <QMap>
#include <QPushButton>
#include <QString>

#include <optional>

// A flat button with per-state titles, title colours and background colours. States: 0 normal,
// 1 selected, 2 disabled. The entry used is the disabled one when disabled and present, else the
// selected one when isSelected and present, else the normal one. didMouseDown() and didMouseUp()
// bracket a press.
class KRButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected)
    Q_PROPERTY(QString localizable READ localizable WRITE setLocalizable)
    Q_PROPERTY(QString toolTipLocalizable READ toolTipLocalizable WRITE setToolTipLocalizable)

public:
    enum State { StateNormal = 0, StateSelected = 1, StateDisabled = 2 };

    explicit KRButton(QWidget* parent = nullptr);

    bool isSelected() const { return mIsSelected; }
    // Stores the flag, then updates title and background.
    void setIsSelected(bool selected);
    QString localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }
    QString toolTipLocalizable() const { return mToolTipLocalizable; }
    void setToolTipLocalizable(const QString& key) { mToolTipLocalizable = key; }

    void setTitle(const QString& title, int state);
    void setTitleColor(const QColor& color, int state);
    void setBackgroundColor(const QColor& color, int state);
    // The background painted now, under the title alone; none leaves the style's own panel.
    std::optional<QColor> currentBackground() const { return mCurrentBackground; }
    // The title colour applied now; none keeps the style's.
    std::optional<QColor> currentTitleColor() const { return mCurrentTitleColor; }

    // Applies the localised title and tooltip keys.
    virtual void awakeFromNib();

signals:
    void didMouseDown();
    void didMouseUp();

protected:
    // The entry chosen for the present state from a state table, or none.
    template<typename T>
    int stateFor(const QMap<int, T>& entries) const;
    void updateTitle();
    virtual void updateBackground();
    void setCurrentBackground(const std::optional<QColor>& color);

    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    double mCornerRadius = 0;

private:
    bool mIsSelected = false;
    QString mLocalizable;
    QString mToolTipLocalizable;
    QMap<int, QString> mTitles;
    QMap<int, QColor> mTitleColors;
    QMap<int, QColor> mBackgroundColors;
    std::optional<QColor> mCurrentBackground;
    std::optional<QColor> mCurrentTitleColor;
};

template<typename T>
int KRButton::stateFor(const QMap<int, T>& entries) const
{
    if (!isEnabled() && entries.contains(StateDisabled))
        return StateDisabled;
    if (mIsSelected && entries.contains(StateSelected))
        return StateSelected;
    return StateNormal;
}
