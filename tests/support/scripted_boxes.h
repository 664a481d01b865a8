// Scripted answers to message and input boxes for one test: each box takes the next answer of the
// script (or its default button when the script has run out) and is recorded.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/boxes.h"

namespace halvico_test {

class ScriptedBoxes {
 public:
  ScriptedBoxes();
  ~ScriptedBoxes();
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  // The next message box answers `button` (platform::kBoxYes, ...).
  void answer(int button);
  // The next input box answers `text`.
  void answer_text(std::string text);
  // Runs while the next box is open, before it is answered (time passing, events happening).
  void while_open(std::function<void(const platform::BoxRecord&)> action);

  // Boxes shown since this script was installed.
  const std::vector<platform::BoxRecord>& shown() const { return platform::shown_boxes(); }

 private:
  std::deque<platform::BoxAnswer> answers_;
  std::deque<std::function<void(const platform::BoxRecord&)>> actions_;
};

}  // namespace halvico_test
