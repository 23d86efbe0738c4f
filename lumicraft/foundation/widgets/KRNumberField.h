#pragma once

#include <QLineEdit>
#include <QString>

// The entry field of every number control. As the user types it cleans the text into a plain
// decimal number (full width to half width, one point, an optional leading minus, digits only in
// whole-number mode) and keeps the caret behind the same typed character.
//
// Reports, through changedString(text, isEnter):
//  - on Return, the text with isEnter true;
//  - at once with isEnter true when the typed text held full-width characters (an input-method
//    commit), since such input is not followed by a Return;
//  - when the field was emptied: the text becomes "0" and the empty text is reported with false;
//  - when the field loses the focus with typed text not yet reported, that text with isEnter true.
// Half-width typing is otherwise silent until Return or leaving the field. A click outside the
// field ends its editing.
class KRNumberField : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool isUnsignedMode READ isUnsignedMode WRITE setIsUnsignedMode)
    Q_PROPERTY(bool isUIntgerMode READ isUIntgerMode WRITE setIsUIntgerMode)
    Q_PROPERTY(qulonglong maxTextLength READ maxTextLength WRITE setMaxTextLength)

public:
    explicit KRNumberField(QWidget* parent = nullptr);
    ~KRNumberField() override;

    // No minus sign is kept.
    bool isUnsignedMode() const { return mIsUnsignedMode; }
    void setIsUnsignedMode(bool on) { mIsUnsignedMode = on; }
    // Digits only: no point, no sign.
    bool isUIntgerMode() const { return mIsUIntgerMode; }
    void setIsUIntgerMode(bool on) { mIsUIntgerMode = on; }
    // Longest accepted text in UTF-16 units; 0 is no limit. A longer edit is undone.
    qulonglong maxTextLength() const { return mMaxTextLength; }
    void setMaxTextLength(qulonglong length) { mMaxTextLength = length; }

    // Sets the text and remembers it as the last accepted text.
    void setStringValue(const QString& text);
    QString stringBuff() const { return mStringBuff; }

    // Cleans the present text, puts the result in the field and answers it.
    QString inputString();

signals:
    void changedString(const QString& text, bool isEnter);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void didChangeTextValue();
    void commitTypedText();
    void removeMonitor();

    bool mIsUnsignedMode = false;
    bool mIsUIntgerMode = false;
    qulonglong mMaxTextLength = 0;
    QString mStringBuff;
    bool mMonitorInstalled = false;
    bool mHasUncommittedText = false;
};
