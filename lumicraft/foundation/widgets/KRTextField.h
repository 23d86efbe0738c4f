#pragma once

#include <QLineEdit>
#include <QString>

class WNAcceptedText;

// A general entry field that can accept digits only (ASCII and full width), strip characters
// outside ASCII, and cut input at a length limit with the over-limit alert. Each user edit is seen
// as a replacement of a range of the old text, derived from the old and the new text; a refused
// edit restores the old text and caret. Reports every accepted change through textDidChange().
class KRTextField : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool onlyNumbers READ onlyNumbers WRITE setOnlyNumbers)
    Q_PROPERTY(bool onlyHalfWidth READ onlyHalfWidth WRITE setOnlyHalfWidth)
    Q_PROPERTY(qulonglong inputLimit READ inputLimit WRITE setInputLimit)
    Q_PROPERTY(QString placeholderlocalizable READ placeholderlocalizable WRITE setPlaceholderlocalizable)
    Q_PROPERTY(QString toolTipLocalizable READ toolTipLocalizable WRITE setToolTipLocalizable)

public:
    explicit KRTextField(QWidget* parent = nullptr);

    bool onlyNumbers() const { return mOnlyNumbers; }
    void setOnlyNumbers(bool on) { mOnlyNumbers = on; }
    bool onlyHalfWidth() const { return mOnlyHalfWidth; }
    void setOnlyHalfWidth(bool on) { mOnlyHalfWidth = on; }
    // Longest text in UTF-16 units; 0 is no limit.
    qulonglong inputLimit() const { return mInputLimit; }
    void setInputLimit(qulonglong limit) { mInputLimit = limit; }
    QString placeholderlocalizable() const { return mPlaceholderlocalizable; }
    void setPlaceholderlocalizable(const QString& key) { mPlaceholderlocalizable = key; }
    QString toolTipLocalizable() const { return mToolTipLocalizable; }
    void setToolTipLocalizable(const QString& key) { mToolTipLocalizable = key; }

    // Applies the localised placeholder and tooltip keys.
    void awakeFromNib();
    // True when every UTF-16 unit is an ASCII or full-width digit (true for the empty text).
    static bool onlyNumberString(const QString& text);

signals:
    void textDidChange();

private:
    void didEdit(const QString& newText);
    void removeFullWidth();
    void adjustedToLimitValue();

    bool mOnlyNumbers = false;
    bool mOnlyHalfWidth = false;
    qulonglong mInputLimit = 0;
    QString mPlaceholderlocalizable;
    QString mToolTipLocalizable;
    WNAcceptedText* mAccepted;
    int mAffectedLocation = 0;
    QString mReplacementString;
};
