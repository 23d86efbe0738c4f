#include "KRObject.h"

#include "KRObjectServices.h"
#include "KRObjectServicesStandIn.h"
#include "TestObject.h"
#include "ViewEvent.h"

#include <gtest/gtest.h>

namespace {

enum class Step { Press, Drag, Release };

struct Input
{
    Step step;
    int clickCount = 1;
    bool control = false;
};

struct Case
{
    const char* name;
    bool selected;
    std::vector<Input> inputs;
    QStringList expected;  // "%1" stands for the object's identifier
    // The fields from here on have defaults so that rows can stop early, but initialization is
    // positional: a row that refuses the drag has to spell out true, true, false.
    bool movable = true;
    bool selectAnswer = true;
    bool dragAnswer = true;
};

ViewEvent eventFor(const Input& input)
{
    ViewEvent event;
    event.type = input.step == Step::Press ? ViewEvent::Type::MouseDown
        : input.step == Step::Drag         ? ViewEvent::Type::MouseDragged
                                           : ViewEvent::Type::MouseUp;
    // A drag carries click count 0 whatever the input says, so clickCount matters just for presses
    // and releases.
    event.clickCount = input.step == Step::Drag ? 0 : input.clickCount;
    event.modifiers = input.control ? Qt::ControlModifier : Qt::NoModifier;
    event.button = Qt::LeftButton;
    return event;
}

}  // namespace

TEST(KRObjectMouse, pressAndReleaseSequences)
{
    const Input press{Step::Press};
    const Input drag{Step::Drag};
    const Input release{Step::Release};
    const Input controlPress{Step::Press, 1, true};
    const Input controlRelease{Step::Release, 1, true};
    const Input doublePress{Step::Press, 2};
    const Input doubleRelease{Step::Release, 2};
    const Case cases[] = {
        {"a press selects without dragging; its release opens nothing", false, {press, drag, release}, {"select %1"}},
        {"a press on a selected object drags it; the release opens the editor",
         true,
         {press, drag, drag, release},
         {"drag 1 %1", "dragged", "dragged", "editSelection", "endDrag"}},
        {"control adds to the selection", false, {controlPress, controlRelease}, {"select %1 multi"}},
        {"control takes a selected object out", true, {controlPress, drag, controlRelease}, {"deselect %1"}},
        {"a double click selects, then opens the object's editor",
         false,
         {press, release, doublePress, doubleRelease},
         {"select %1", "drag 1 %1", "otherDeselect %1", "doubleClick %1", "endDrag"}},
        {"a double click with control opens no editor",
         true,
         {{Step::Press, 2, true}, {Step::Release, 2, true}},
         {"drag 1 %1", "endDrag"}},
        {"an object that cannot move is not dragged", true, {press, drag, release}, {"editSelection"}, false},
        {"a refused selection ends the press", false, {press, release}, {"select %1"}, true, false},
        {"a drag that cannot begin leaves the release to the object",
         true,
         {press, drag, release},
         {"drag 1 %1", "editSelection"},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto services = std::make_shared<KRObjectServicesStandIn>();
        services->setSelectAnswer(c.selectAnswer);
        services->setDragAnswer(c.dragAnswer);
        KRObjectServices::install(services);
        auto object = std::make_shared<TestObject>(QRectF(0, 0, 10, 10));
        object->movable = c.movable;
        object->setIsSelected(c.selected);
        for (const Input& input : c.inputs) {
            const ViewEvent event = eventFor(input);
            if (input.step == Step::Press)
                object->mouseDown(event);
            else if (input.step == Step::Drag)
                object->mouseDragged(event);
            else
                object->mouseUp(event);
        }
        QStringList expected;
        // Identifiers differ from object to object, so they are filled in at run time. Entries
        // such as "dragged" have no placeholder and pass through unchanged.
        for (const QString& call : c.expected)
            expected.append(QString(call).replace("%1", QString::number(object->objectId())));
        EXPECT_EQ(services->calls(), expected);
    }
    KRObjectServices::install(nullptr);
}

TEST(KRObjectMouse, pressThatSelectsIsRememberedUntilTheNextPress)
{
    auto services = std::make_shared<KRObjectServicesStandIn>();
    KRObjectServices::install(services);
    auto object = std::make_shared<TestObject>(QRectF(0, 0, 10, 10));
    object->mouseDown(eventFor({Step::Press}));
    EXPECT_TRUE(object->isSelected());
    EXPECT_TRUE(object->afterSelection());
    object->mouseUp(eventFor({Step::Release}));
    // The object is already selected when this second press arrives, so the press selects nothing
    // and the remembered flag goes back to false.
    object->mouseDown(eventFor({Step::Press}));
    EXPECT_FALSE(object->afterSelection());
    KRObjectServices::install(nullptr);
}
