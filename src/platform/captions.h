// How much room a control's caption takes at the control's font, measured by the toolkit.
#pragma once

#include "platform/controls.h"

namespace platform {

// The room a control's caption needs at the control's font, as the toolkit draws it: a label's text
// wrapped at the label's width (a word wider than the label widens it), a button's caption inside
// its frame, a check or option box's caption beside its box, a frame's title with its
// indent. A control without a caption needs none (0 x 0).
struct CaptionRoom {
  int width = 0;
  int height = 0;
};
CaptionRoom caption_room(const Control& c);

}  // namespace platform
