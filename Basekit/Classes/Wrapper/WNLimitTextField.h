#pragma once

#include "WNAcceptedText.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

#include <optional>

// Text fields that refuse an edit making the text longer than maxTextLength (0: no limit) or, for
// the plain field, bringing in a character outside inputCharacterSet (none: any character). A
// refused edit restores the text and the caret.
class WNLimitTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit WNLimitTextField(QWidget* parent = nullptr);

    qulonglong maxTextLength() const { return mMaxTextLength; }
    void setMaxTextLength(qulonglong length) { mMaxTextLength = length; }
    // The accepted characters; none accepts any.
    const std::optional<QString>& inputCharacterSet() const { return mInputCharacterSet; }
    void setInputCharacterSet(const std::optional<QString>& characters) { mInputCharacterSet = characters; }

    // Whether replacing the range (location, length) of current by replacement is accepted. A
    // negative location (no place to edit) is refused.
    static bool shouldChangeText(const QString& current, qsizetype location, qsizetype length, const QString& replacement,
                                 qulonglong maxLength, const std::optional<QString>& characters);

private:
    void didEdit(const QString& newText);

    qulonglong mMaxTextLength = 0;
    std::optional<QString> mInputCharacterSet;
    WNAcceptedText* mAccepted;
};

// The password form: echoes bullets and checks the length only.
class WNLimitSecureTextField : public WNLimitTextField
{
    Q_OBJECT

public:
    explicit WNLimitSecureTextField(QWidget* parent = nullptr);
};

// An item delegate whose editor is a limit field with the delegate's limits.
class WNLimitTextFieldCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit WNLimitTextFieldCell(QObject* parent = nullptr);

    qulonglong maxTextLength() const { return mMaxTextLength; }
    void setMaxTextLength(qulonglong length) { mMaxTextLength = length; }
    const std::optional<QString>& inputCharacterSet() const { return mInputCharacterSet; }
    void setInputCharacterSet(const std::optional<QString>& characters) { mInputCharacterSet = characters; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qulonglong mMaxTextLength = 0;
    std::optional<QString> mInputCharacterSet;
};
