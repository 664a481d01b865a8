// Menus: a form's menu bar of top menus and their items, as plain objects. An item with items of
// its own opens a drop-down, and its opening raises its Click (the moment the system pauses the
// run); an item without items raises Click when chosen, also on the bar itself (a command on the
// bar). An item whose caption is "-" is a separator line. Item arrays are arrays of items.
//
// Check marks are the program's: choosing an item does not tick it, its Click handler does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/native.h"

namespace platform {

class MenuBar;

class MenuItem {
 public:
  explicit MenuItem(std::string name = {}, std::string caption = {});
  ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);
  bool checked() const { return checked_; }
  void set_checked(bool on);
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool visible() const { return visible_; }
  void set_visible(bool on);
  bool separator() const { return caption_ == "-"; }

  // Sub-items, in order; the caller keeps ownership.
  void add(MenuItem& item);
  const std::vector<MenuItem*>& items() const { return items_; }
  MenuItem* parent() const { return parent_; }

  std::function<void()> on_click;
  // Raises Click as a choice of the item (or the opening of its drop-down) does.
  void click();

  // Platform code only: the toolkit action standing for the item, null while it has none.
  NativeAction* action() const { return action_; }

 private:
  friend class MenuBar;
  void update_action();
  void forget_native();
  MenuBar* bar() const;

  std::string name_;
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<MenuItem*> items_;
  MenuItem* parent_ = nullptr;
  MenuBar* bar_ = nullptr;  // set on top menus
  NativeAction* action_ = nullptr;
  NativeMenu* menu_ = nullptr;
};

class MenuBar {
 public:
  MenuBar();
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // Top menus (or commands on the bar), left to right; the caller keeps ownership.
  void add(MenuItem& top);
  const std::vector<MenuItem*>& menus() const { return menus_; }
  // Takes every top menu off the bar; the items themselves stay as they are.
  void clear();

  // Platform code only: shows the bar in a toolkit menu bar (null: no longer shown).
  void attach(NativeMenuBar* bar);
  NativeMenuBar* native() const { return native_; }
  // Rebuilds the toolkit menus from the items (after the structure changed).
  void rebuild();

 private:
  friend class MenuItem;
  void build_item(MenuItem& item, NativeMenu* into);
  void forget_all();
  std::vector<MenuItem*> menus_;
  NativeMenuBar* native_ = nullptr;
  struct Owned;
  Owned* owned_;  // the toolkit objects made for the bar, deleted on a rebuild
};

// Closes every drop-down open (a menu's, a list's), the innermost first: while one is open it takes
// every key of the program's windows.
void close_drop_downs();

}  // namespace platform
