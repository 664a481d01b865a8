/*
 * Translates keys, modifiers and mouse buttons between the toolkit's numbering and the
 * Windows-style codes, in both directions for keys and modifiers. Contiguous runs (letters,
 * digits, function keys, keypad digits) are converted by offset, and the remaining keys by a
 * linear search of two constant tables. The functions keep no state, so they can be called in any
 * order. Several toolkit keys can share one code, so a key taken to its code and back may return
 * as a different key.
 */
#include "platform/keys.h"

#include <Qt>

namespace platform {
namespace {

// One row serves both directions. Searching by qt finds a single row, but several rows may share a
// vk and the reverse search takes the first, so row order matters: 186 gives Key_Semicolon because
// it stands before Key_Colon and Key_Egrave.
struct KeyPair {
  int qt;
  int vk;
};

// Keys outside the letter, digit and function-key ranges. Punctuation follows the US layout's
// virtual-key positions (both the plain and the shifted character of a key give its code); the
// Italian accented letters take their keys' codes on the Italian layout.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Escape, 27},     {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
    {Qt::Key_Space, 32},      {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},
    {Qt::Key_Backspace, 8},   {Qt::Key_Left, 37},        {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},      {Qt::Key_Down, 40},        {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},   {Qt::Key_Home, 36},        {Qt::Key_End, 35},
    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},      {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},         {Qt::Key_AltGr, 18},
    {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},    {Qt::Key_Clear, 12},
    {Qt::Key_NumLock, 144},   {Qt::Key_ScrollLock, 145}, {Qt::Key_Print, 44},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},      {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},     {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},   {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},  {Qt::Key_Egrave, 186},     {Qt::Key_Ugrave, 191},
    {Qt::Key_Ograve, 192},    {Qt::Key_Igrave, 221},     {Qt::Key_Agrave, 222},
    // Shifted digits on the US layout.
    {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},      {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},  {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
};

// Keypad keys other than the digits (with Num Lock on).
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
    {Qt::Key_Enter, 13},     {Qt::Key_Return, 13},
};

}  // namespace

int virtual_key_from_qt(int qt_key, bool keypad) {
  // The keypad has to be tried first, since the toolkit uses the same key value for both places:
  // Key_5 gives 101 here but 53 from the main row, and Key_Asterisk gives 106 here but 56 below.
  if (keypad) {
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return 96 + (qt_key - Qt::Key_0);
    for (const auto& k : kKeypad)
      if (k.qt == qt_key) return k.vk;
    // Keypad keys with Num Lock off arrive as the navigation keys: fall through to those.
  }
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 65 + (qt_key - Qt::Key_A);
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return 48 + (qt_key - Qt::Key_0);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
  for (const auto& k : kKeys)
    if (k.qt == qt_key) return k.vk;
  return 0;
}

int qt_key_from_virtual_key(int virtual_key, bool* keypad) {
  // Cleared up front so that every return outside the keypad branches, including the 0 at the end,
  // leaves a defined answer; a null pointer means the caller does not want it.
  if (keypad != nullptr) *keypad = false;
  if (virtual_key >= 65 && virtual_key <= 90) return Qt::Key_A + (virtual_key - 65);
  if (virtual_key >= 48 && virtual_key <= 57) return Qt::Key_0 + (virtual_key - 48);
  if (virtual_key >= 112 && virtual_key <= 135) return Qt::Key_F1 + (virtual_key - 112);
  if (virtual_key >= 96 && virtual_key <= 105) {
    if (keypad != nullptr) *keypad = true;
    return Qt::Key_0 + (virtual_key - 96);
  }
  for (const auto& k : kKeypad) {
    // Code 13 belongs to both Enter keys, so it is passed over here and resolves to the main
    // Key_Return with keypad left false.
    if (k.vk == virtual_key && virtual_key != 13) {
      if (keypad != nullptr) *keypad = true;
      return k.qt;
    }
  }
  for (const auto& k : kKeys)
    if (k.vk == virtual_key) return k.qt;
  return 0;
}

// The keypad flag is not part of the result; it comes separately from qt_key_from_virtual_key.
int qt_modifiers_from_shift_bits(int shift) {
  int m = 0;
  if (shift & kShiftMask) m |= Qt::ShiftModifier;
  if (shift & kCtrlMask) m |= Qt::ControlModifier;
  if (shift & kAltMask) m |= Qt::AltModifier;
  return m;
}

// Other modifier flags, such as the keypad's, are dropped: Shift and Alt held together give 1 + 4
// = 5.
int shift_bits_from_qt(int qt_modifiers) {
  int bits = 0;
  if (qt_modifiers & Qt::ShiftModifier) bits |= kShiftMask;
  if (qt_modifiers & Qt::ControlModifier) bits |= kCtrlMask;
  if (qt_modifiers & Qt::AltModifier) bits |= kAltMask;
  return bits;
}

bool keypad_from_qt(int qt_modifiers) { return (qt_modifiers & Qt::KeypadModifier) != 0; }

// Buttons held together add up, so left with middle gives 5; a button beyond these three adds
// nothing.
int button_bits_from_qt(int qt_buttons) {
  int bits = 0;
  if (qt_buttons & Qt::LeftButton) bits |= kLeftButton;
  if (qt_buttons & Qt::RightButton) bits |= kRightButton;
  if (qt_buttons & Qt::MiddleButton) bits |= kMiddleButton;
  return bits;
}

}  // namespace platform
