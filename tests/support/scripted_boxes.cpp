/*
 * Installs a box responder that serves two independent queues, actions first and then answers, for
 * as long as the object lives.
 */
#include "support/scripted_boxes.h"

namespace halvico_test {

ScriptedBoxes::ScriptedBoxes() {
  platform::clear_shown_boxes();
  platform::set_box_responder([this](const platform::BoxRecord& box) {
    // The action runs before the answers are looked at, so it can still queue the answer for its
    // own box.
    if (!actions_.empty()) {
      auto action = std::move(actions_.front());
      actions_.pop_front();
      if (action) action(box);
    }
    platform::BoxAnswer a;
    a.button = box.default_button;
    a.text = box.default_text;
    if (!answers_.empty()) {
      a = answers_.front();
      answers_.pop_front();
    }
    return a;
  });
}

ScriptedBoxes::~ScriptedBoxes() {
  // The responder holds `this` and must not outlive it.
  platform::set_box_responder({});
  platform::clear_shown_boxes();
}

void ScriptedBoxes::answer(int button) {
  platform::BoxAnswer a;
  a.button = button;
  answers_.push_back(a);
}

void ScriptedBoxes::answer_text(std::string text) {
  platform::BoxAnswer a;
  a.text = std::move(text);
  answers_.push_back(a);
}

void ScriptedBoxes::while_open(std::function<void(const platform::BoxRecord&)> action) {
  actions_.push_back(std::move(action));
}

}  // namespace halvico_test
