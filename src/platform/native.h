// The toolkit's own objects as the rest of the platform's interface names them: handles that can be
// held, compared and passed back, never looked into. Only the toolkit bridges (platform/qt/) turn a
// handle into the toolkit's type, so no public header of the platform names a toolkit type.
#pragma once

namespace platform {

class NativeWidget;
class NativeAction;
class NativeMenu;
class NativeMenuBar;
class NativeImage;

}  // namespace platform
