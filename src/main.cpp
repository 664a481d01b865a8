#include "platform/application.h"
#include "shell/avvio.h"

int main(int argc, char** argv) {
  platform::init_application(argc, argv);
  return platform::run_application(Form_Load);
}
