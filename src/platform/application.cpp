#include "platform/application.h"

#include <QApplication>
#include <cstdlib>

namespace platform {
namespace {
QApplication* g_app = nullptr;
}

void init_application(int& argc, char** argv) {
  if (g_app == nullptr && QApplication::instance() == nullptr) g_app = new QApplication(argc, argv);
}

int run_application(const std::function<void()>& load) {
  load();
  return 0;
}

void do_events() { QCoreApplication::processEvents(); }

void end_program(int code) { std::exit(code); }

}  // namespace platform
