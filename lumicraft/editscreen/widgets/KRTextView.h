#pragma once

#include <QTextEdit>

// A text view that takes plain text only: pasted or dropped styled text arrives as its plain text,
// in the current typing format.
class KRTextView : public QTextEdit
{
    Q_OBJECT

public:
    explicit KRTextView(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
