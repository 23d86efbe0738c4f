#pragma once

#include <QWidget>

// The tool window's grey area under the button bar, which holds the drop view or the clip view.
class KRMainView : public QWidget
{
    Q_OBJECT
public:
    explicit KRMainView(QWidget* parent = nullptr);

    static QColor backgroundColor() { return QColor(228, 228, 228); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
