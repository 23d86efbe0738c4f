#pragma once

#include "KRKeyType.h"

#include <QKeyEvent>
#include <QString>

#include <memory>

// A key press or a menu command in the one form the pages act on: the key type names the
// command. Control stands where the desktop convention of the original uses Command, Alt where
// it uses Option. Keys are matched on their key codes, never on typed text, so a keyboard
// layout or a held Control cannot change the command. Main thread only.
class KRKeyEvent
{
public:
    KRKeyEvent() = default;

    // A record wrapping a copy of the key event, with the fields derived from it.
    static std::shared_ptr<KRKeyEvent> eventWithevent(const QKeyEvent& event);

    // Keeps a copy of the event and derives code, characters and key type from it.
    void setEvent(const QKeyEvent& event);
    // Sets the key type directly (menu commands: a record without event).
    void setType(unsigned type) { mType = type; }

    // The hardware key code in the numbering the key table uses (Return 36, Tab 48,
    // Backspace 51, Escape 53, keypad Enter 76, Delete 117, arrows 123 to 126); 0 for a key
    // without such a code.
    quint16 code() const { return mCode; }
    unsigned type() const { return mType; }
    // The wrapped event; null for a record made from a menu item.
    const QKeyEvent* event() const { return mEvent.get(); }
    // The characters of the event's key, lower-cased (the key's own character, not the
    // control character a held Control produces).
    QString charactors() const { return mCharactors; }

private:
    quint16 mCode = 0;
    unsigned mType = KRKeyTypeNone;
    std::shared_ptr<const QKeyEvent> mEvent;
    QString mCharactors;
};
