// A rich-text box: shows an RTF file, read by the platform's own reader, or plain text, read-only
// with a vertical scroll bar, and prints its whole content.
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/rtf.h"

namespace platform {

class RichTextBox : public Control {
 public:
  explicit RichTextBox(std::string name = {});
  ~RichTextBox() override;

  // LoadFile: the RTF file at a system path replaces the content. A file that cannot be read or is
  // not RTF leaves a message saying so as the content, and false is returned.
  bool load_file(const std::string& path);
  // The content as plain text (Windows-1252, lines split by CR LF) in the box's own font.
  void set_text(const std::string& text);
  // The content without format (Windows-1252, CR LF between paragraphs).
  std::string text() const;
  const RtfDocument& document() const { return document_; }
  // Whether the content came from an RTF file (false for plain text and for a message).
  bool rich() const { return rich_; }

  // The caret at the start of the text and the view scrolled to the top.
  void caret_to_start();

  // SelPrint of the whole content: one document on the default printer. False when no printer
  // took it.
  bool print() const;

 protected:
  NativeWidget* make_widget(NativeWidget* parent) override;
  void update_widget() override;

 private:
  RtfDocument document_;
  bool rich_ = false;
};

}  // namespace platform
