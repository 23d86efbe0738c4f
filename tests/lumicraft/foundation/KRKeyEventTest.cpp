/*
 * Checks how a Qt key press is turned into one of the KRKeyType commands. The tables of the first
 * two tests pair a key and its modifiers with the expected type, and typeOf() builds a press from
 * each row and reads the type back. The later tests cover what the tables leave out: typed text
 * that disagrees with the key, and the code, characters and event that the record hands back. The
 * tests share no state, so their order does not matter.
 */
#include "KRKeyEvent.h"

#include <gtest/gtest.h>

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
// On macOS Qt reports the Command key as ControlModifier, elsewhere the Ctrl key, so one constant
// serves both kinds of keyboard.
constexpr Qt::KeyboardModifiers kCommand = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShiftCommand = Qt::ShiftModifier | Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCommandOption = Qt::ControlModifier | Qt::AltModifier;

struct KeyCase
{
    int key;
    Qt::KeyboardModifiers modifiers;
    unsigned type;
    // Printed when a row fails; without it the shared EXPECT_EQ line would not tell which row it
    // was.
    const char* what;
};

// The text is left out by the tables, so their results come from the key and the modifiers alone.
// The temporary press lives until the whole expression ends, so type() is read while it still
// exists.
unsigned typeOf(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    return KRKeyEvent::eventWithevent(QKeyEvent(QEvent::KeyPress, key, modifiers, text))->type();
}

}  // namespace

TEST(KRKeyEvent, everyKeyTypeFromItsKeys)
{
    // The same key stands in several rows because the modifiers choose the command: Key_C is Copy
    // with Ctrl but MoveCenter with Shift+Ctrl. One command may also need several keys, since Qt
    // names a key by the symbol it produces and Shift changes that symbol with the layout.
    const KeyCase cases[] = {
        {Qt::Key_Slash, kShiftCommand, KRKeyTypeHelp, "Shift+Ctrl+/"},
        {Qt::Key_Question, kShiftCommand, KRKeyTypeHelp, "Shift+Ctrl+/ as typed on a US layout"},
        {Qt::Key_C, kCommand, KRKeyTypeCopy, "Ctrl+C"},
        {Qt::Key_V, kCommand, KRKeyTypePaste, "Ctrl+V"},
        {Qt::Key_X, kCommand, KRKeyTypeCut, "Ctrl+X"},
        {Qt::Key_A, kCommand, KRKeyTypeSelectAll, "Ctrl+A"},
        {Qt::Key_Backspace, kNone, KRKeyTypeDelete, "Backspace"},
        {Qt::Key_Delete, kNone, KRKeyTypeDelete, "Delete"},
        {Qt::Key_Up, kNone, KRKeyTypeUp, "Up"},
        {Qt::Key_Right, kNone, KRKeyTypeRight, "Right"},
        {Qt::Key_Down, kNone, KRKeyTypeDown, "Down"},
        {Qt::Key_Left, kNone, KRKeyTypeLeft, "Left"},
        {Qt::Key_Return, kNone, KRKeyTypeReturn, "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, KRKeyTypeReturn, "keypad Enter"},
        {Qt::Key_Escape, kNone, KRKeyTypeEscape, "Escape"},
        {Qt::Key_Tab, kNone, KRKeyTypeTab, "Tab"},
        {Qt::Key_Backtab, kShift, KRKeyTypeBackTab, "Shift+Tab"},
        {Qt::Key_Z, kCommand, KRKeyTypeUndo, "Ctrl+Z"},
        {Qt::Key_Z, kShiftCommand, KRKeyTypeRedo, "Shift+Ctrl+Z"},
        {Qt::Key_Left, kShiftCommand, KRKeyTypePageBack, "Shift+Ctrl+Left"},
        {Qt::Key_Right, kShiftCommand, KRKeyTypePageNext, "Shift+Ctrl+Right"},
        {Qt::Key_A, kShiftCommand, KRKeyTypePageAdd, "Shift+Ctrl+A"},
        {Qt::Key_W, kShiftCommand, KRKeyTypePageDuplicate, "Shift+Ctrl+W"},
        {Qt::Key_D, kShiftCommand, KRKeyTypePageDelete, "Shift+Ctrl+D"},
        {Qt::Key_T, kCommand, KRKeyTypeTrimming, "Ctrl+T"},
        {Qt::Key_F, kShiftCommand, KRKeyTypeMoveUp, "Shift+Ctrl+F"},
        {Qt::Key_B, kShiftCommand, KRKeyTypeMoveDown, "Shift+Ctrl+B"},
        {Qt::Key_R, kShiftCommand, KRKeyTypeRotateRight, "Shift+Ctrl+R"},
        {Qt::Key_Semicolon, kShiftCommand, KRKeyTypeExpand, "Shift+Ctrl+;"},
        {Qt::Key_Colon, kShiftCommand, KRKeyTypeExpand, "Shift+Ctrl+; on a US layout"},
        {Qt::Key_Plus, kShiftCommand, KRKeyTypeExpand, "Shift+Ctrl+; on a Japanese layout"},
        {Qt::Key_Minus, kCommand, KRKeyTypeShrink, "Ctrl+-"},
        {Qt::Key_C, kShiftCommand, KRKeyTypeMoveCenter, "Shift+Ctrl+C"},
        {Qt::Key_F, kCommandOption, KRKeyTypeOverallView, "Ctrl+Alt+F"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(typeOf(c.key, c.modifiers), c.type) << c.what;
}

TEST(KRKeyEvent, keysAndModifiersThatMeanNothing)
{
    // Shift is judged key by key: Shift+Delete is still KRKeyTypeDelete, while Shift+Backspace
    // gives KRKeyTypeNone, although both keys mean delete when pressed plain.
    const KeyCase cases[] = {
        {Qt::Key_Up, kShift, KRKeyTypeUp, "Shift+arrow is the plain arrow"},
        {Qt::Key_Up, kCommand, KRKeyTypeNone, "Ctrl+Up: Ctrl alone looks only at characters"},
        {Qt::Key_C, kCommandOption, KRKeyTypeNone, "Ctrl+Alt+C: the Ctrl+Alt rule ends the search"},
        {Qt::Key_Return, kShift, KRKeyTypeNone, "Shift+Return"},
        {Qt::Key_C, Qt::MetaModifier, KRKeyTypeNone, "Meta+C: only Ctrl stands for the command key"},
        {Qt::Key_C, kNone, KRKeyTypeNone, "a plain letter"},
        {Qt::Key_Up, kShiftCommand, KRKeyTypeNone, "Shift+Ctrl+Up"},
        {Qt::Key_Q, kShiftCommand, KRKeyTypeNone, "Shift+Ctrl+Q is not in the table"},
        {Qt::Key_Escape, Qt::ShiftModifier, KRKeyTypeNone, "Shift+Escape"},
        {Qt::Key_Backspace, kShift, KRKeyTypeNone, "Shift+Backspace"},
        {Qt::Key_Delete, kShift, KRKeyTypeDelete, "Shift+Delete keeps the function-key rule"},
        {Qt::Key_F5, kNone, KRKeyTypeNone, "a function key"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(typeOf(c.key, c.modifiers), c.type) << c.what;
}

TEST(KRKeyEvent, matchesKeysNotTypedText)
{
    // With Ctrl held the typed text is a control character; the key decides.
    EXPECT_EQ(typeOf(Qt::Key_Z, kCommand, QStringLiteral("\x1a")), KRKeyTypeUndo);
    // A layout that types another character on the key still gives the key's command.
    EXPECT_EQ(typeOf(Qt::Key_C, kCommand, QStringLiteral("j")), KRKeyTypeCopy);
}

TEST(KRKeyEvent, recordsCodeCharactersAndTheEvent)
{
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, kShiftCommand, QStringLiteral("Z"));
    const auto record = KRKeyEvent::eventWithevent(press);
    // The code is not Qt's key value: Key_Z is 0x5A, or 90, and the record answers 6.
    EXPECT_EQ(record->code(), 6);
    // The press carries "Z", yet the record answers "z", so Shift leaves no trace in the
    // characters.
    EXPECT_EQ(record->charactors(), QStringLiteral("z"));
    // Has to stop the test on null, because the next two lines read through the pointer.
    ASSERT_NE(record->event(), nullptr);
    EXPECT_EQ(record->event()->key(), Qt::Key_Z);
    EXPECT_EQ(record->event()->modifiers(), kShiftCommand);

    // The code keeps apart keys that the type merges: Return is 36 and Enter 76, Backspace 51 and
    // Delete 117. Tab and Backtab go the other way, with two types but the one code 48.
    const struct
    {
        int key;
        quint16 code;
    } codes[] = {{Qt::Key_Return, 36}, {Qt::Key_Tab, 48},   {Qt::Key_Backtab, 48}, {Qt::Key_Backspace, 51},
                 {Qt::Key_Escape, 53}, {Qt::Key_Enter, 76}, {Qt::Key_Delete, 117}, {Qt::Key_Left, 123},
                 {Qt::Key_Right, 124}, {Qt::Key_Down, 125}, {Qt::Key_Up, 126}};
    for (const auto& c : codes)
        EXPECT_EQ(KRKeyEvent::eventWithevent(QKeyEvent(QEvent::KeyPress, c.key, kNone))->code(), c.code) << c.key;

    // A record can also be made without a key press. Its type is then set by hand and event() is
    // null, so code that receives a record must check event() before using it.
    KRKeyEvent menuCommand;
    menuCommand.setType(KRKeyTypeSave);
    EXPECT_EQ(menuCommand.type(), KRKeyTypeSave);
    EXPECT_EQ(menuCommand.event(), nullptr);
}
