#pragma once

// What the sender window and layout editor tests share: the postcard designs of the address-side
// tests (a sender block of 450 x 600 print units on postcard paper, vertical or horizontal), a
// sender, a turned first address line, and a user's mouse on the editor's area.

#include "../../pages/AddressSideFixture.h"
#include "KRAdjustSenderViewController.h"
#include "KRSenderAdjustItem.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateInfo.h"
#include "ViewHostWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace SenderEditorFixture {

// The first address line's box in the designs' sender blocks (print units, relative to the block).
inline QRectF address1Box(bool vertical)
{
    return vertical ? QRectF(350, 0, 80, 500) : QRectF(0, 0, 450, 70);
}

inline KRSenderDataInfo sender()
{
    KRSenderDataInfo info;
    info.setPostCode(QStringLiteral("5300001"));
    info.setAddress1(QStringLiteral("大阪市北区梅田2-2"));
    info.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("佐藤"), QStringLiteral("次郎"), QString()));
    return info;
}

inline KRFontDataInfo font()
{
    KRFontDataInfo info;
    info.setFontName(pinnedFontFamily());
    return info;
}

// Turns the first address line of every sender block of the design, and places it when given a box.
inline void turnAddress1(KRTemplateInfo& design, double angle, const std::optional<QRectF>& box = std::nullopt)
{
    QList<std::shared_ptr<KRTemplatePaperSizeObject>> layouts(design.paperSizeList()->begin(), design.paperSizeList()->end());
    layouts.append(design.editedPaperSize());
    for (const auto& layout : layouts) {
        const auto& address1 = layout->sender()->addressGroup()->adress1();
        address1->setAngle(angle);
        if (box) {
            address1->setRelativeCoordinates(box->topLeft());
            address1->setSize(box->size());
        }
    }
}

inline std::shared_ptr<KRSenderAdjustItem> item(const KRAdjustSenderViewController& editor, const QString& identifier)
{
    for (const auto& box : editor.items())
        if (box->senderIdentifier() == identifier)
            return box;
    return nullptr;
}

// The box an arrangement saved for a field (print units, relative to the block); empty when none.
inline QRectF savedFrame(const QJsonObject& arrangement, const QString& identifier)
{
    auto box = KRBaseContentsInfo::initWithDictionary<KRTemplateAddressItemObject>(
        arrangement.value(identifier).toObject().value(QStringLiteral("ObjectInfo")));
    return box ? QRectF(box->relativeCoordinates(), box->size()) : QRectF();
}

// The centre of a box in the area's host widget.
inline QPointF centreInHost(const KRSenderAdjustItem& box)
{
    return box.convertPointToView(box.bounds().center(), nullptr);
}

// A left-button press, drag (button held) or release at a point of the host widget.
inline void mouse(ViewHostWidget* host, QEvent::Type type, const QPointF& position)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, host->mapToGlobal(position), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &event);
}

// Presses on a box, drags it by delta (in steps through the given points) and releases.
inline void drag(ViewHostWidget* host, const QPointF& from, const QList<QPointF>& deltas)
{
    mouse(host, QEvent::MouseButtonPress, from);
    for (const QPointF& delta : deltas)
        mouse(host, QEvent::MouseMove, from + delta);
    mouse(host, QEvent::MouseButtonRelease, from + (deltas.isEmpty() ? QPointF() : deltas.last()));
}

// A key pressed and released on a widget.
inline void pressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace SenderEditorFixture
