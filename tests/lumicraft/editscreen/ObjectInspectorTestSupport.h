#pragma once

// What the text, photo and shape inspector tests share: the host over a selection, an undo history
// that records each kept record's type, and the ways a person moves a slider (drag, wheel, key).

#include "EditScreenTestSupport.h"
#include "KRBaseCollectionViewController.h"
#include "KRCollectionViewItemSet.h"
#include "KRObjectEditServicesStandIn.h"
#include "KRObjectEditViewController.h"
#include "KRSlider.h"
#include "KRStepper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

class ObjectInspectorTest : public EditScreenTest
{
protected:
    void SetUp() override
    {
        EditScreenTest::SetUp();
        KRObjectEditServices::install(undo);
        host.setDelegate(&delegate);
        host.resize(220, 900);
        host.show();
    }
    void TearDown() override
    {
        host.setEditViewType(KRInspectorType::none);
        runMainQueue();
        KRObjectEditServices::install(nullptr);
        EditScreenTest::TearDown();
    }

    // The inspector of the type over the selection, its first tab selected.
    template<class Inspector>
    Inspector* open(KRInspectorType type, const KRObjectList& selection, const std::shared_ptr<KRTemplateInfo>& info = nullptr)
    {
        operations->selected = selection;
        undo->setSelectedObjects(selection);
        host.setTemplateInfo(info);
        host.setEditViewType(type);
        runMainQueue();
        return dynamic_cast<Inspector*>(host.inspector());
    }
    // Selects the tab of the object (the tab strip's order).
    void selectTab(int object)
    {
        const KRCollectionViewItemSets& tabs = host.tabCollection()->content();
        for (qsizetype index = 0; index < tabs.size(); ++index) {
            if (tabs.at(index)->objectInfo.toInt() == object)
                host.tabCollection()->selectItemAtIndex(int(index));
        }
    }
    QStringList tabTitles() const
    {
        QStringList titles;
        for (const auto& tab : host.tabCollection()->content())
            titles << QString::number(tab->objectInfo.toInt());
        return titles;
    }

    // The types of the undo records kept, oldest first.
    QList<KRUndoRecordType> undoTypes() const
    {
        QList<KRUndoRecordType> types;
        for (const auto& record : undo->undoHistory())
            types << record.type;
        return types;
    }

    // ---- A person on a slider
    static void drag(KRSlider* slider, const QList<double>& fractions)
    {
        const int y = slider->height() / 2;
        auto at = [slider, y](double fraction) { return QPointF(slider->width() * fraction, y); };
        sendMouse(slider, QEvent::MouseButtonPress, at(fractions.first()), Qt::LeftButton);
        for (double fraction : fractions.mid(1))
            sendMouse(slider, QEvent::MouseMove, at(fraction), Qt::LeftButton);
        sendMouse(slider, QEvent::MouseButtonRelease, at(fractions.last()), Qt::NoButton);
    }
    static void wheelStep(KRSlider* slider, int steps = 1)
    {
        const QPointF centre(slider->width() / 2.0, slider->height() / 2.0);
        QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(slider, &wheel);
    }
    static void arrowKey(KRSlider* slider) { keyClick(slider, Qt::Key_Right); }
    static void keyClick(QWidget* widget, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    // A press of a stepper's up arrow.
    static void clickUpArrow(QWidget* stepper) { stepper->findChild<QToolButton*>(QStringLiteral("upArrow"))->click(); }

    std::shared_ptr<KRObjectEditServicesStandIn> undo = std::make_shared<KRObjectEditServicesStandIn>();
    KRObjectEditViewController host;

private:
    static void sendMouse(QWidget* widget, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
};
