// Compiled as a subsystem source is (see tests/CMakeLists.txt): it must not build, because only the
// platform sees the toolkit.
#include <QWidget>

int probe_widget_size() { return static_cast<int>(sizeof(QWidget)); }
