#include "platform/application.h"

int main(int argc, char** argv) {
  platform::init_application(argc, argv);
  return platform::run_application([] {});
}
