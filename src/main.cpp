// The program: the main window with the view and its menu bar, until the shell takes over.
#include <chrono>
#include <thread>

#include "platform/application.h"
#include "platform/forms.h"

namespace {

platform::PictureBox Picture2("Picture2");
bool window_closed = false;

// The Load handler: lays out the window, shows it and keeps it alive until it is closed.
void form1_load() {
  platform::Form& form = platform::form1();
  form.set_caption("Halvico");
  form.surface().back_color = 0x404040;
  form.surface().clear();
  form.add(Picture2);
  Picture2.move(0, 0, 600, 378);
  Picture2.surface().back_color = 0x806040;
  Picture2.surface().clear();
  form.on_query_unload = [](int&) { window_closed = true; };
  form.show();
  form.refresh();
  Picture2.refresh();
  while (!window_closed) {
    platform::do_events();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  platform::end_program(0);
}

}  // namespace

int main(int argc, char** argv) {
  platform::init_application(argc, argv);
  return platform::run_application(form1_load);
}
