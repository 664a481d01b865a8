// Keys and buttons as the system sees them: Windows virtual-key codes, shift bits and button bits.
// The toolkit's key codes and modifier flags are passed as plain integers so that this header stays
// free of the toolkit.
#pragma once

namespace platform {

// Shift bits of key and mouse events.
enum : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// Button bits of mouse events.
enum : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// Some virtual-key codes the system names.
enum : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,
  VK_NEXT = 34,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_NUMPAD0 = 96,
  VK_F1 = 112,
};

// The virtual-key code of a toolkit key (Qt::Key as int); `keypad` when the key came from the
// numeric keypad. 0 when the key has no code.
int virtual_key_from_qt(int qt_key, bool keypad);

// The toolkit key (Qt::Key as int) for a virtual-key code, and whether it is a keypad key; 0 when
// the code stands for no key. For synthetic input.
int qt_key_from_virtual_key(int virtual_key, bool* keypad);

// Toolkit modifier flags for shift bits.
int qt_modifiers_from_shift_bits(int shift);

// Shift bits (1 Shift, 2 Ctrl, 4 Alt) of toolkit modifier flags (Qt::KeyboardModifiers as int).
int shift_bits_from_qt(int qt_modifiers);

// Whether toolkit modifier flags include the keypad flag.
bool keypad_from_qt(int qt_modifiers);

// Button bits (1 left, 2 right, 4 middle) of toolkit mouse buttons (Qt::MouseButtons as int).
int button_bits_from_qt(int qt_buttons);

}  // namespace platform
