// Controls: plain objects holding the properties the system reads and writes, raising the events it
// handles. A control works on its own (properties and events, no window); once it is added to a
// form, or to a frame or picture on a form, a toolkit widget shows it and follows every change.
//
// Sizes and positions are pixels relative to the container. Texts are Windows-1252 bytes.
// Setting a value from code raises the same event as a user change where the system relies on it:
// CheckBox and OptionButton Value (Click), ComboBox ListIndex (Click), TextBox Text (Change),
// ScrollBar Value (Change). Each event fires only when the value actually changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native.h"
#include "platform/surface.h"

namespace platform {

class Control {
 public:
  explicit Control(std::string name = {});
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void set_left(int v);
  void set_top(int v);
  void set_width(int v);
  void set_height(int v);
  void move(int left, int top);
  void move(int left, int top, int width, int height);

  bool visible() const { return visible_; }
  void set_visible(bool on);
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);

  // Font; an empty name keeps the toolkit's default face.
  const std::string& font_name() const { return font_name_; }
  double font_size() const { return font_size_; }
  bool font_bold() const { return font_bold_; }
  void set_font_name(std::string name);
  void set_font_size(double points);
  void set_font_bold(bool on);

  // Colours 0x00BBGGRR; until set, the toolkit's own.
  Colore back_color() const { return back_color_; }
  Colore fore_color() const { return fore_color_; }
  void set_back_color(Colore c);
  void set_fore_color(Colore c);

  // Keyboard focus (SetFocus) and the top of the z-order among its siblings (ZOrder 0).
  virtual void set_focus();
  bool has_focus() const;
  void bring_to_front();

  // Containers (forms, frames, pictures) hold other controls; the caller keeps ownership.
  void add(Control& child);
  void remove(Control& child);
  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }

  // Events. Mouse: button bits (1 left, 2 right, 4 middle), shift bits (1 Shift, 2 Ctrl, 4 Alt),
  // position in pixels of this control.
  std::function<void()> on_click;
  std::function<void()> on_got_focus;
  std::function<void(int button, int shift, float x, float y)> on_mouse_down;
  std::function<void(int button, int shift, float x, float y)> on_mouse_up;
  std::function<void(int button, int shift, float x, float y)> on_mouse_move;

  // Raises Click as the program does when it clicks a control itself.
  void click();

  // Synthetic input (tests and scripted runs): a mouse press, release or move on the control, given
  // to its widget as one from the window system would be (the events are raised directly when the
  // control has no widget).
  enum class MouseAction { Down, Up, Move };
  void send_mouse(MouseAction action, int button, int shift, float x, float y);

  // Platform code only: the widget showing the control, null while it has none.
  NativeWidget* widget() const { return widget_; }
  // Platform code only: gives the control (and its children) widgets under `parent`.
  void realize(NativeWidget* parent);

 protected:
  // Makes the control's widget (a child of `parent`), connecting its signals to the control.
  virtual NativeWidget* make_widget(NativeWidget* parent) = 0;
  // Brings the widget in line with every property of the control.
  virtual void update_widget();
  // Called after the size changed (pictures follow it with their surface).
  virtual void size_changed() {}
  // The widget into which children's widgets go (the widget itself unless overridden).
  virtual NativeWidget* child_host() const { return widget_; }
  virtual void apply_geometry();
  // Takes a position or size the widget got by itself (a moved window), raising nothing.
  void store_geometry(int left, int top, int width, int height);
  void store_visible(bool on) { visible_ = on; }
  // Drops the widget and makes it again under the same parent (a style that needs another widget).
  void remake_widget();
  void apply_font();
  void apply_colours();
  void raise_click() {
    if (on_click) on_click();
  }

  bool has_back_color_ = false;
  bool has_fore_color_ = false;

 private:
  void drop_widget();

  std::string name_;
  int left_ = 0, top_ = 0, width_ = 100, height_ = 30;
  bool visible_ = true;
  bool enabled_ = true;
  std::string font_name_;
  double font_size_ = 8;
  bool font_bold_ = false;
  Colore back_color_ = 0xFFFFFF;
  Colore fore_color_ = 0x000000;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  NativeWidget* widget_ = nullptr;
};

class Label : public Control {
 public:
  explicit Label(std::string name = {}) : Control(std::move(name)) {}
  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);
  // AutoSize: the label takes the size of its caption in its font.
  bool auto_size() const { return auto_size_; }
  void set_auto_size(bool on);
  // Alignment: 0 left, 1 right, 2 centre.
  int alignment() const { return alignment_; }
  void set_alignment(int a);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  void fit();
  std::string caption_;
  bool auto_size_ = false;
  int alignment_ = 0;
};

class CommandButton : public Control {
 public:
  explicit CommandButton(std::string name = {}) : Control(std::move(name)) {}
  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  std::string caption_;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(std::string name = {}) : Control(std::move(name)) {}
  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);
  // 0 unchecked, 1 checked, 2 greyed. A change raises Click.
  int value() const { return value_; }
  void set_value(int v);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  std::string caption_;
  int value_ = 0;
};

// Option buttons in one container form a group: setting one on turns the others of the group off.
class OptionButton : public Control {
 public:
  explicit OptionButton(std::string name = {}) : Control(std::move(name)) {}
  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);
  // Setting true raises Click when it was false.
  bool value() const { return value_; }
  void set_value(bool on);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  std::string caption_;
  bool value_ = false;
};

class Frame : public Control {
 public:
  explicit Frame(std::string name = {}) : Control(std::move(name)) {}
  const std::string& caption() const { return caption_; }
  void set_caption(std::string text);
  // Design-time style: a frame shown as a dialog stands in a window of its own over its form's
  // window, titled with its caption and filled with its background, its left and top still counted
  // from the client area of its container; the keys it does not use itself go to the form.
  bool dialog() const { return dialog_; }
  void set_dialog(bool on);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;
  void apply_geometry() override;

 private:
  // The caption as the group's title, or as the dialog window's.
  void show_caption();
  std::string caption_;
  bool dialog_ = false;
};

class TextBox : public Control {
 public:
  explicit TextBox(std::string name = {}) : Control(std::move(name)) {}
  // The text; lines of a multi-line box are separated by CR LF. A change raises Change.
  const std::string& text() const { return text_; }
  void set_text(std::string text);
  // Design-time style, set before the box is shown.
  bool multi_line() const { return multi_line_; }
  void set_multi_line(bool on);
  bool locked() const { return locked_; }
  void set_locked(bool on);
  // Scroll bars: 0 none, 1 horizontal, 2 vertical, 3 both.
  int scroll_bars() const { return scroll_bars_; }
  void set_scroll_bars(int s);

  std::function<void()> on_change;

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  void user_edited(std::string text);
  std::string text_;
  bool multi_line_ = false;
  bool locked_ = false;
  int scroll_bars_ = 0;
};

// A list with an edit field. The list model is the control's own: setting ListIndex from code
// raises Click at once unless that row is already the selected one; Text may be set independently
// of the rows.
class ComboBox : public Control {
 public:
  explicit ComboBox(std::string name = {}) : Control(std::move(name)) {}

  void add_item(std::string item, int index = -1);  // -1: at the end
  void remove_item(int index);
  void clear();  // no rows, ListIndex -1, empty Text
  int list_count() const { return static_cast<int>(items_.size()); }
  // Row i; an index outside the list gives "" (reading) or is ignored (writing).
  std::string list(int index) const;
  void set_list(int index, std::string item);

  // The selected row, -1 for none. Setting a row selects it and takes its text; setting -1 clears
  // the selection and the text. An index outside -1..ListCount-1 is ignored.
  int list_index() const { return list_index_; }
  void set_list_index(int index);

  const std::string& text() const { return text_; }
  void set_text(std::string text);

  // Style: an editable field (true) or a drop-down list only (false, the default).
  bool editable() const { return editable_; }
  void set_editable(bool on);

  // Change: the user typed in the field.
  std::function<void()> on_change;

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  void user_chose(int index);
  void user_typed(std::string text);
  std::vector<std::string> items_;
  int list_index_ = -1;
  std::string text_;
  bool editable_ = false;
};

// A file list box: the names of the regular files in one folder that match its pattern, sorted by
// name. The folder is a path as the system writes it; the pattern is one or more '*' and '?'
// patterns separated by ';' ("*.sim;*.si3"), a name matching any of them, without regard to case.
// Setting the folder or the pattern reads the folder again and clears the selection. Setting
// ListIndex from code raises Click unless that row is already the selected one.
class FileListBox : public Control {
 public:
  explicit FileListBox(std::string name = {}) : Control(std::move(name)) {}

  const std::string& path() const { return path_; }
  void set_path(std::string folder);
  const std::string& pattern() const { return pattern_; }
  void set_pattern(std::string pattern);
  // Reads the folder again (files made or removed since), keeping the selected name when it is
  // still listed.
  void refresh_list();

  int list_count() const { return static_cast<int>(items_.size()); }
  // Row i; "" outside the list.
  std::string list(int index) const;
  // The selected row, -1 for none; an index outside -1..ListCount-1 is ignored.
  int list_index() const { return list_index_; }
  void set_list_index(int index);
  // The selected name, "" when none is selected.
  std::string file_name() const { return list(list_index_); }

  // DblClick: a double click on a row (after the Click of its selection).
  std::function<void()> on_dbl_click;

  // Synthetic input (tests and scripted runs): the user clicks row i (selecting it, Click) or
  // double-clicks it (Click, then DblClick). An index outside the list does nothing.
  void user_click(int index);
  void user_double_click(int index);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  void read_folder();
  std::string path_;
  std::string pattern_ = "*.*";
  std::vector<std::string> items_;
  int list_index_ = -1;
};

class ScrollBar : public Control {
 public:
  explicit ScrollBar(bool vertical = true, std::string name = {});
  bool vertical() const { return vertical_; }

  int min() const { return min_; }
  int max() const { return max_; }
  int value() const { return value_; }
  int small_change() const { return small_change_; }
  int large_change() const { return large_change_; }
  void set_min(int v);
  void set_max(int v);
  // Kept within Min..Max; a change raises Change.
  void set_value(int v);
  void set_small_change(int v);
  void set_large_change(int v);

  // Change: the value changed (from code, a click or the end of a drag); Scroll: the thumb is being
  // dragged.
  std::function<void()> on_change;
  std::function<void()> on_scroll;

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  friend struct ScrollBarBridge;
  void user_moved(int v, bool dragging);
  void clamp_value();
  bool vertical_;
  int min_ = 0, max_ = 32767, value_ = 0, small_change_ = 1, large_change_ = 1;
};

// A picture box with a persistent drawing surface of its own size: resizing the control resizes
// the surface (keeping what fits); Refresh shows the surface.
class PictureBox : public Control {
 public:
  explicit PictureBox(std::string name = {});
  ~PictureBox() override;

  Surface& surface() { return *surface_; }
  const Surface& surface() const { return *surface_; }

  // AutoSize: loading a picture gives the control the picture's size.
  bool auto_size() const { return auto_size_; }
  void set_auto_size(bool on) { auto_size_ = on; }

  // Loads a BMP: with AutoSize the control takes its size, otherwise the picture is drawn at the
  // top left of the cleared surface. False when the file cannot be read (nothing changes).
  bool load_picture(const std::string& path);

  // Shows what has been drawn.
  void refresh();

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void size_changed() override;

 private:
  std::unique_ptr<Surface> surface_;
  bool auto_size_ = false;
};

// An image control: shows a picture file (BMP, RLE, GIF, JPEG) at its natural size (the control
// takes the picture's size) or stretched to the control.
class Image : public Control {
 public:
  explicit Image(std::string name = {});
  ~Image() override;
  // False when the file cannot be read (the old picture stays).
  bool load_picture(const std::string& path);
  void clear_picture();
  bool has_picture() const;
  int picture_width() const;
  int picture_height() const;
  bool stretch() const { return stretch_; }
  void set_stretch(bool on);

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;

 private:
  friend struct ImageBridge;
  struct Picture;
  std::unique_ptr<Picture> picture_;
  bool stretch_ = false;
};

}  // namespace platform
