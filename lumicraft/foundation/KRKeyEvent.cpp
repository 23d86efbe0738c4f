/*
 * Turns a Qt key press into a command number in three steps: the key is mapped back to its
 * unshifted form, that key gives a hardware code, and key, code and modifiers together pick the
 * command. Modifier combinations are tried from the more specific to the plainer, and the first
 * that matches gives the final answer, even when that is KRKeyTypeNone. setEvent() runs the whole
 * chain and replaces the fields together, so code, characters and type then describe the copied
 * event.
 */
#include "KRKeyEvent.h"

#include <QHash>

namespace {

// The key a shifted symbol is typed on, so that Shift+Control+"/" stays "/" on every layout:
// "?" is the shifted "/", ":" the shifted ";" (US layouts) and "+" the shifted ";" (Japanese).
int unshiftedKey(int key)
{
    // Qt reports Shift+Tab as Key_Backtab, so it has to become Tab again here to get code 48,
    // which the Shift rule of keyType() tests.
    switch (key) {
    case Qt::Key_Question: return Qt::Key_Slash;
    case Qt::Key_Colon:
    case Qt::Key_Plus: return Qt::Key_Semicolon;
    case Qt::Key_Backtab: return Qt::Key_Tab;
    default: return key;
    }
}

// Hardware key codes of the key table's numbering, by (unshifted) Qt key.
quint16 keyCode(int key)
{
    static const QHash<int, quint16> codes = {
        {Qt::Key_A, 0},        {Qt::Key_S, 1},          {Qt::Key_D, 2},
        {Qt::Key_F, 3},        {Qt::Key_H, 4},          {Qt::Key_G, 5},
        {Qt::Key_Z, 6},        {Qt::Key_X, 7},          {Qt::Key_C, 8},
        {Qt::Key_V, 9},        {Qt::Key_B, 11},         {Qt::Key_Q, 12},
        {Qt::Key_W, 13},       {Qt::Key_E, 14},         {Qt::Key_R, 15},
        {Qt::Key_Y, 16},       {Qt::Key_T, 17},         {Qt::Key_1, 18},
        {Qt::Key_2, 19},       {Qt::Key_3, 20},         {Qt::Key_4, 21},
        {Qt::Key_6, 22},       {Qt::Key_5, 23},         {Qt::Key_Equal, 24},
        {Qt::Key_9, 25},       {Qt::Key_7, 26},         {Qt::Key_Minus, 27},
        {Qt::Key_8, 28},       {Qt::Key_0, 29},         {Qt::Key_BracketRight, 30},
        {Qt::Key_O, 31},       {Qt::Key_U, 32},         {Qt::Key_BracketLeft, 33},
        {Qt::Key_I, 34},       {Qt::Key_P, 35},         {Qt::Key_Return, 36},
        {Qt::Key_L, 37},       {Qt::Key_J, 38},         {Qt::Key_Apostrophe, 39},
        {Qt::Key_K, 40},       {Qt::Key_Semicolon, 41}, {Qt::Key_Backslash, 42},
        {Qt::Key_Comma, 43},   {Qt::Key_Slash, 44},     {Qt::Key_N, 45},
        {Qt::Key_M, 46},       {Qt::Key_Period, 47},    {Qt::Key_Tab, 48},
        {Qt::Key_Space, 49},   {Qt::Key_QuoteLeft, 50}, {Qt::Key_Backspace, 51},
        {Qt::Key_Escape, 53},  {Qt::Key_Enter, 76},     {Qt::Key_Help, 114},
        {Qt::Key_Insert, 114}, {Qt::Key_Home, 115},     {Qt::Key_PageUp, 116},
        {Qt::Key_Delete, 117}, {Qt::Key_End, 119},      {Qt::Key_PageDown, 121},
        {Qt::Key_Left, 123},   {Qt::Key_Right, 124},    {Qt::Key_Down, 125},
        {Qt::Key_Up, 126},
    };
    // 0 is both the code of A and the answer for an unlisted key such as F1, so a 0 alone does not
    // tell which key was pressed.
    return codes.value(key, 0);
}

// Keys that carry the function-key flag: arrows, forward Delete, the navigation block and the
// function keys.
bool isFunctionKey(int key)
{
    // Backspace is not in this group: it reaches KRKeyTypeDelete through its code 51, while
    // forward Delete gets there through the function-key table.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Help:
    case Qt::Key_Insert: return true;
    default: return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

unsigned lookUp(const QHash<int, unsigned>& table, int key)
{
    return table.value(key, KRKeyTypeNone);
}

// The key table: the first rule whose modifiers hold decides; a key it does not list gives 0.
unsigned keyType(int key, quint16 code, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool command = modifiers & Qt::ControlModifier;
    const bool option = modifiers & Qt::AltModifier;
    const bool function = isFunctionKey(key);

    // Both branches return, so Shift+Control+C is KRKeyTypeMoveCenter and cannot fall through to
    // the Copy of plain Control+C. Alt is not looked at here.
    if (shift && command) {
        if (function)
            return lookUp({{Qt::Key_Left, KRKeyTypePageBack}, {Qt::Key_Right, KRKeyTypePageNext}}, key);
        return lookUp({{Qt::Key_Slash, KRKeyTypeHelp},
                       {Qt::Key_A, KRKeyTypePageAdd},
                       {Qt::Key_W, KRKeyTypePageDuplicate},
                       {Qt::Key_D, KRKeyTypePageDelete},
                       {Qt::Key_F, KRKeyTypeMoveUp},
                       {Qt::Key_B, KRKeyTypeMoveDown},
                       {Qt::Key_R, KRKeyTypeRotateRight},
                       {Qt::Key_C, KRKeyTypeMoveCenter},
                       {Qt::Key_Z, KRKeyTypeRedo},
                       {Qt::Key_Semicolon, KRKeyTypeExpand}},
                      key);
    }
    // Tested before plain Control, otherwise Control+Alt+C would copy.
    if (command && option)
        return key == Qt::Key_F ? KRKeyTypeOverallView : KRKeyTypeNone;
    if (command) {
        return lookUp({{Qt::Key_C, KRKeyTypeCopy},
                       {Qt::Key_V, KRKeyTypePaste},
                       {Qt::Key_X, KRKeyTypeCut},
                       {Qt::Key_A, KRKeyTypeSelectAll},
                       {Qt::Key_Z, KRKeyTypeUndo},
                       {Qt::Key_T, KRKeyTypeTrimming},
                       {Qt::Key_Minus, KRKeyTypeShrink}},
                      key);
    }
    // Shift and Alt make no difference to these keys: Shift+Left is still KRKeyTypeLeft, because
    // this test stands before the Shift rule.
    if (function) {
        return lookUp({{Qt::Key_Delete, KRKeyTypeDelete},
                       {Qt::Key_Left, KRKeyTypeLeft},
                       {Qt::Key_Right, KRKeyTypeRight},
                       {Qt::Key_Down, KRKeyTypeDown},
                       {Qt::Key_Up, KRKeyTypeUp}},
                      key);
    }
    // With Shift, Tab is the one remaining key that has a command; Shift+Return gives none.
    if (shift)
        return code == 48 ? KRKeyTypeBackTab : KRKeyTypeNone;
    switch (code) {
    case 36: return KRKeyTypeReturn;
    case 48: return KRKeyTypeTab;
    case 51: return KRKeyTypeDelete;
    case 53: return KRKeyTypeEscape;
    case 76: return KRKeyTypeReturn;
    default: return KRKeyTypeNone;
    }
}

}  // namespace

std::shared_ptr<KRKeyEvent> KRKeyEvent::eventWithevent(const QKeyEvent& event)
{
    auto record = std::make_shared<KRKeyEvent>();
    record->setEvent(event);
    return record;
}

void KRKeyEvent::setEvent(const QKeyEvent& event)
{
    // clone() allocates a new event that the caller owns; the record needs its own because Qt's
    // event may be gone once the handler returns.
    mEvent.reset(static_cast<QKeyEvent*>(event.clone()));
    const char32_t typed = char32_t(event.key());
    // Qt's key values below Key_Escape are character codes. Control+C has the control character 3
    // as its text, but its key is 0x43, "C", which is stored as "c". Other keys fall back to the
    // event's text.
    const bool printable = event.key() > 0 && event.key() < Qt::Key_Escape;
    mCharactors = printable ? QString::fromUcs4(&typed, 1).toLower() : event.text().toLower();
    // The characters above come from the key as typed, code and type from the unshifted one:
    // Shift+Control+"?" keeps "?" as its characters but gets code 44 and KRKeyTypeHelp.
    const int key = unshiftedKey(event.key());
    mCode = keyCode(key);
    mType = KRKeyTypeNone;
    mType = keyType(key, mCode, event.modifiers());
}
