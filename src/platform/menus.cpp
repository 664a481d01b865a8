#include "platform/menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "platform/application.h"
#include "platform/text.h"
#include "platform/qt/bridge.h"
#include "platform/qt/strings.h"
#include "platform/qt/native.h"

namespace platform {

struct MenuBar::Owned {
  std::vector<QPointer<QObject>> objects;  // top menus and bar commands made for the bar
  QMetaObject::Connection destroyed;
};

// ---------------------------------------------------------------------------------------------
// MenuItem

MenuItem::MenuItem(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

MenuItem::~MenuItem() {
  MenuBar* b = program_ending() ? nullptr : bar();
  forget_native();
  for (MenuItem* i : items_) i->parent_ = nullptr;
  if (parent_ != nullptr) {
    auto& v = parent_->items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  if (bar_ != nullptr) {
    auto& v = bar_->menus_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  if (b != nullptr) b->rebuild();
}

MenuBar* MenuItem::bar() const {
  const MenuItem* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top->bar_;
}

void MenuItem::forget_native() {
  action_ = nullptr;
  menu_ = nullptr;
  for (MenuItem* i : items_) i->forget_native();
}

void MenuItem::update_action() {
  if (action_ == nullptr) return;
  if (!separator()) qt(action_)->setText(qt_text(caption_));
  // Only a ticked item shows a check mark; unticked items look like plain commands.
  qt(action_)->setCheckable(checked_);
  qt(action_)->setChecked(checked_);
  qt(action_)->setEnabled(enabled_);
  qt(action_)->setVisible(visible_);
}

void MenuItem::set_caption(std::string text) {
  bool was_separator = separator();
  caption_ = std::move(text);
  if (was_separator != separator()) {
    if (MenuBar* b = bar()) b->rebuild();
    return;
  }
  update_action();
}

void MenuItem::set_checked(bool on) {
  checked_ = on;
  update_action();
}

void MenuItem::set_enabled(bool on) {
  enabled_ = on;
  update_action();
}

void MenuItem::set_visible(bool on) {
  visible_ = on;
  update_action();
}

void MenuItem::add(MenuItem& item) {
  if (&item == this || item.parent_ == this) return;
  items_.push_back(&item);
  item.parent_ = this;
  MenuBar* b = bar();
  if (b == nullptr) return;
  if (menu_ != nullptr)
    b->build_item(item, menu_);  // the drop-down exists: the new item joins it
  else
    b->rebuild();  // a command becomes a drop-down
}

void MenuItem::click() {
  if (on_click) on_click();
}

// ---------------------------------------------------------------------------------------------
// MenuBar

MenuBar::MenuBar() : owned_(new Owned) {}

MenuBar::~MenuBar() {
  if (!program_ending()) attach(nullptr);
  for (MenuItem* m : menus_) m->bar_ = nullptr;
  delete owned_;
}

void MenuBar::add(MenuItem& top) {
  if (std::find(menus_.begin(), menus_.end(), &top) != menus_.end()) return;
  menus_.push_back(&top);
  top.bar_ = this;
  rebuild();
}

void MenuBar::clear() {
  if (menus_.empty()) return;
  // The items taken off keep no toolkit object: those go with the rebuild.
  for (MenuItem* m : menus_) {
    m->forget_native();
    m->bar_ = nullptr;
  }
  menus_.clear();
  rebuild();
}

void MenuBar::attach(NativeMenuBar* bar) {
  if (native_ != nullptr) {
    QObject::disconnect(owned_->destroyed);
    qt(native_)->clear();
    for (auto& o : owned_->objects) delete o.data();
    owned_->objects.clear();
    forget_all();
  }
  native_ = bar;
  if (native_ == nullptr) return;
  // The bar goes with its window; everything made for it goes too.
  owned_->destroyed = QObject::connect(qt(native_), &QObject::destroyed, [this] {
    native_ = nullptr;
    owned_->objects.clear();
    forget_all();
  });
  rebuild();
}

void MenuBar::forget_all() {
  for (MenuItem* m : menus_) m->forget_native();
}

void MenuBar::rebuild() {
  if (native_ == nullptr) return;
  qt(native_)->clear();
  // Later, not now: the rebuild may come from a handler of a menu being deleted.
  for (auto& o : owned_->objects)
    if (o) o->deleteLater();
  owned_->objects.clear();
  forget_all();
  for (MenuItem* m : menus_) build_item(*m, nullptr);
}

void MenuBar::build_item(MenuItem& item, NativeMenu* into_native) {
  QMenu* into = qt(into_native);
  if (item.items_.empty()) {
    QAction* a = nullptr;
    if (item.separator()) {
      a = into != nullptr ? into->addSeparator() : qt(native_)->addSeparator();
    } else {
      QObject* owner = into != nullptr ? static_cast<QObject*>(into) : static_cast<QObject*>(qt(native_));
      a = new QAction(qt_text(item.caption_), owner);
      QObject::connect(a, &QAction::triggered, [&item, a] {
        // The check mark is the program's: undo the toolkit's own toggling, then raise Click.
        a->setChecked(item.checked_);
        from_toolkit([&item] { from_toolkit([&item] { item.click(); }); });
      });
      if (into != nullptr)
        into->addAction(a);
      else
        qt(native_)->addAction(a);
    }
    if (into == nullptr) owned_->objects.emplace_back(a);
    item.action_ = platform::native(a);
    item.menu_ = nullptr;
  } else {
    QMenu* m = into != nullptr ? new QMenu(qt_text(item.caption_), into)
                               : new QMenu(qt_text(item.caption_), qt(native_));
    // Opening the drop-down is the item's Click.
    QObject::connect(m, &QMenu::aboutToShow, [&item] { from_toolkit([&item] { item.click(); }); });
    if (into != nullptr)
      into->addMenu(m);
    else
      qt(native_)->addMenu(m);
    if (into == nullptr) owned_->objects.emplace_back(m);
    item.menu_ = platform::native(m);
    item.action_ = platform::native(m->menuAction());
    for (MenuItem* sub : item.items_) build_item(*sub, item.menu_);
  }
  item.update_action();
}

void close_drop_downs() {
  // One that stays open (its owner keeps it) is left, with those under it.
  while (QWidget* open = QApplication::activePopupWidget()) {
    if (!open->close() || QApplication::activePopupWidget() == open) break;
  }
}

}  // namespace platform
