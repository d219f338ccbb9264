#include "app/shell_entry.h"
#include "app/vintrel_app.h"

// The one application object of the process.
CVintrelApp theApp;

extern "C" __attribute__((visibility("default"))) int VintrelShellMain(int argc, char** argv) {
  return AfxWinMain(argc, argv);
}
