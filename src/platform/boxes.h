// Message and input boxes. A box is modal: the caller waits for the answer while the event loop goes
// on, so timers and window events keep being handled while a box is open. Texts are Windows-1252. A
// box takes the keys: the keys held in the forms' windows count as let go as it opens
// (release_held_keys), answered by a responder or by the user.
//
// Tests install a responder that answers each box instead of the user; every box shown is recorded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Question, Information, Critical };

// Answers, with the values the system compares against.
enum : int { kBoxOk = 1, kBoxCancel = 2, kBoxYes = 6, kBoxNo = 7 };

enum class BoxKind { Message, Input };

// One box as asked for, and its answer.
struct BoxRecord {
  BoxKind kind = BoxKind::Message;
  std::string title;  // the title shown (the program title when the caller gave none)
  std::string text;   // message or prompt
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  int default_button = kBoxOk;  // message box: the answer of the default button
  std::string default_text;     // input box
  int answer = kBoxOk;          // message box: the button chosen
  std::string answer_text;      // input box: the text given ("" when cancelled)
};

// A message box. `default_button` is 1 or 2 (first or second button); no title: the program title.
// Returns kBoxOk, kBoxYes or kBoxNo.
int message_box(const std::string& text, BoxButtons buttons = BoxButtons::Ok,
                BoxIcon icon = BoxIcon::None, int default_button = 1,
                const std::optional<std::string>& title = std::nullopt);

// An input box: the text entered, "" when cancelled.
std::string input_box(const std::string& prompt, const std::optional<std::string>& title = std::nullopt,
                      const std::string& default_text = {});

// The title of boxes that have none of their own (the program title).
void set_default_box_title(std::string title);
const std::string& default_box_title();

// The scripted answer to a box: the button (message box) or the text (input box).
struct BoxAnswer {
  int button = kBoxOk;
  std::string text;
};

// Replaces the user: `responder` gets each box (title, text, buttons, icon, default) and returns the
// answer. It may step a ManualClock and call run_due_timers, as time passing while the box is open.
// An empty function restores the real boxes.
using BoxResponder = std::function<BoxAnswer(const BoxRecord&)>;
void set_box_responder(BoxResponder responder);

// Where a box stands over the main window. By itself a box is centred on the window's client area;
// the placement, when set, is given that place and the box's size (its frame included), all in
// pixels of the client area, and answers the top left corner the box takes instead. Either way the
// box is kept inside the area (a box larger than the area keeps its top left corner there). An
// empty function leaves every box centred.
using BoxPlacement = std::function<std::pair<int, int>(int left, int top, int width, int height)>;
void set_box_placement(BoxPlacement placement);

// The rectangle a box takes over the main window, in pixels of its client area: the box as it
// would be shown for `r` (a message box or an input box), laid out at its own size, at the place
// given above. For a box that the responder answers, what a user would have had covered.
struct BoxRectangle {
  int left = 0, top = 0, width = 0, height = 0;
};
BoxRectangle box_rectangle(const BoxRecord& r);

// Every box shown since the last clear, with its answer.
const std::vector<BoxRecord>& shown_boxes();
void clear_shown_boxes();

// The program's log: a note on something passed over without a box (a value held to its range, an
// optional file that could not be used) goes to the standard error as one line and is kept.
void log_note(const std::string& note);
// Every note logged since the last clear.
const std::vector<std::string>& logged_notes();
void clear_logged_notes();

}  // namespace platform
