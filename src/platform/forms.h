// The three forms of the system: the main window Form1, the hidden form Form2 (timers and off-screen
// pictures) and the second window Form5. Each is a container of controls with a persistent drawing
// surface of its client size (the form's own picture, drawn under its controls).
//
// Form1 has key preview: it sees every key pressed or released in its window before the control
// with the focus does. Keys come as Windows virtual-key codes with shift bits (1 Shift, 2 Ctrl,
// 4 Alt); a held key repeats its KeyDown, and its KeyUp comes once. A form's window gives the KeyUp
// of a key it gave down, and only once: when the window stops taking the keys (another window takes
// the keyboard, a drop-down menu or a box opens) every key it gave down counts as let go then, and
// its own release, wherever it goes, is not given again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/menus.h"

namespace platform {

class Form : public Control {
 public:
  // A fixed-size form cannot be resized by the user; `with_menu_bar` gives it a menu bar.
  Form(std::string name, int client_width, int client_height, bool fixed_size, bool with_menu_bar);
  ~Form() override;

  // Left and top are the window's position on the screen and Width and Height its client size,
  // in pixels.

  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);

  // Show (modeless) and Hide; Visible is the same state.
  void show() { set_visible(true); }
  void hide() { set_visible(false); }

  // The form's own picture, the size of the client area.
  Surface& surface() { return *surface_; }
  const Surface& surface() const { return *surface_; }
  // Draws a BMP at the top left of the cleared surface; false when it cannot be read.
  bool load_picture(const std::string& path);
  // Shows what has been drawn.
  void refresh();

  MenuBar& menu_bar() { return menu_bar_; }

  // Back to how the form was made: hidden, at the top left of the screen with its first client
  // size, enabled, no caption, its picture cleared and no handlers. Its controls and menus stay:
  // their owners take them away.
  void reset();

  // Takes the keyboard focus to the form's own client area (away from its controls).
  void set_focus() override;

  // The window system has placed the window the program showed: Left and Top are where it put it
  // (a window manager's placing, its frame included, or the program's own where nothing changed it).
  // Called once the window is first on the screen after it was shown.
  std::function<void()> on_placed;
  // Shown by the program and not yet on the screen: the window system may still be placing it.
  bool placing() const { return placing_; }

  // Key events (key preview).
  std::function<void(int key, int shift)> on_key_down;
  std::function<void(int key, int shift)> on_key_up;

  // The user (or the system) asks to close the window: the handler sets `cancel` non-zero to keep
  // it open. When not cancelled the window is hidden.
  std::function<void(int& cancel)> on_query_unload;

  // Every key the form has given down and not up counts as let go now: its KeyUp is given, at
  // key_event_tick() (the time of the key being given, when a key's handler lets them go, else
  // now), in the order the keys went down, and its own release, when it comes, is not. Called
  // whenever the window stops taking the keys, by the window (the keyboard's focus gone to another
  // window, a drop-down menu open), by the boxes, and by the program where its run stops taking
  // them.
  void release_held_keys();

  // Synthetic input (tests and scripted runs): a key pressed or released in the form's window,
  // going the road of a key from the window system (key preview, then the control with the focus).
  // `key` is a virtual-key code, `shift` the shift bits. `tick`, when given, is the tick count at
  // which the key went down or up (a key pressed while the program stood still, delivered once it
  // runs again); without it the key happens now.
  void send_key(int key, int shift, bool press, bool auto_repeat = false,
                std::optional<uint32_t> tick = std::nullopt);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;
  void apply_geometry() override;
  void size_changed() override;
  NativeWidget* child_host() const override;

 private:
  friend struct FormWindow;
  friend class KeyPreview;
  // The key and close paths of the window; `stamp` is the window system's time of the key (ms of
  // its own clock, 0 when it gives none).
  void deliver_key(int qt_key, int qt_modifiers, bool press, bool auto_repeat, uint64_t stamp);
  // A key given to the handlers at `tick`, remembered while it is down.
  void give_key(int key, int shift, bool press, uint32_t tick);
  bool close_requested();
  struct HeldKey {
    int key;
    int shift;
  };
  std::vector<HeldKey> held_keys_;  // given down and not up, in the order they went down
  // The X display's time of the last key it gave the program before the keys left the window,
  // while no key after it has come: a press up to it is not taken.
  std::optional<uint32_t> x_keys_left_at_;
  bool placing_ = false;
  std::string caption_;
  bool fixed_size_;
  bool with_menu_bar_;
  int design_width_;
  int design_height_;
  std::unique_ptr<Surface> surface_;
  MenuBar menu_bar_;
  NativeWidget* canvas_ = nullptr;
};

// The tick count (tick_count) at which the key now being delivered to a form's key handler went
// down or up: the window system's time of the event taken onto the tick count, or the time a
// synthetic key was given, never later than the tick count now. Outside a key's delivery, and for a
// key the window system gives no time, the tick count now.
uint32_t key_event_tick();

// Every form's held keys let go (Form::release_held_keys): the program's run stops taking the keys.
void release_held_keys();

// The forms, made on first use (after init_application). Form1 starts hidden with an 803 x 602
// client, Form2 is never shown, Form5 starts hidden.
Form& form1();
Form& form2();
Form& form5();

// Puts the forms made so far back as they were made (Form::reset: no key held), and forgets what
// the key times taught of the window system's clock; makes none (reset_registries).
void reset_forms();

}  // namespace platform
