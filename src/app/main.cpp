#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/shell_entry.h"
#include "runtime/cef_app.h"

namespace {

constexpr char kShellLibrary[] = "libvintrel_shell.so";

std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  const std::string executable(path, size_t(length));
  return executable.substr(0, executable.rfind('/') + 1);
}

// Beside the executable in the build tree; in its private library folder once installed.
std::string ShellLibraryPath() {
  const std::string folder = ExecutableFolder();
  const std::string besideExecutable = folder + kShellLibrary;
  if (access(besideExecutable.c_str(), F_OK) == 0) return besideExecutable;
  return folder + VINTREL_SHELL_DIR_FROM_BIN + "/" + kShellLibrary;
}

}  // namespace

int main(int argc, char** argv) {
  // An engine sub-process spends its whole life in here.
  const int childExitCode = CefExecuteProcess(CefMainArgs(argc, argv), nullptr, nullptr);
  if (childExitCode >= 0) return childExitCode;
  const std::string path = ShellLibraryPath();
  void* shell = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* entry = shell ? reinterpret_cast<decltype(&VintrelShellMain)>(dlsym(shell, kShellEntryName))
                      : nullptr;
  if (!entry) {
    // The loader's message names the library it looked for.
    std::fprintf(stderr, "vintrel: the shell could not be loaded: %s\n", dlerror());
    return 1;
  }
  return entry(argc, argv);
}
