#pragma once

// Small event helpers for the control tests: typing text, pressing keys and clicking buttons
// through real Qt events, and recording signals.

#include "KRNumberField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <utility>
#include <vector>

inline void pressKey(QWidget& widget, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

// Types each character as its own key press, as a keyboard or an input method does.
inline void typeText(QWidget& widget, const QString& text)
{
    for (QChar c : text)
        pressKey(widget, 0, QString(c));
}

inline void clickButton(QAbstractButton& button)
{
    const QPointF centre = QRectF(button.rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&button, &release);
}

using NumberFieldReports = std::shared_ptr<std::vector<std::pair<QString, bool>>>;

inline NumberFieldReports recordReports(KRNumberField& field)
{
    auto reports = std::make_shared<std::vector<std::pair<QString, bool>>>();
    QObject::connect(&field, &KRNumberField::changedString,
                     [reports](const QString& text, bool isEnter) { reports->emplace_back(text, isEnter); });
    return reports;
}

template<typename Sender, typename Signal>
std::shared_ptr<int> countSignal(Sender* sender, Signal signal)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(sender, signal, [count] { ++*count; });
    return count;
}
