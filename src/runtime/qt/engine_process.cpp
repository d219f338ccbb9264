/*
 * Splits engine child processes from the browser process: a command line with a --type= switch
 * runs the engine's own processMain under a bare QCoreApplication, without the shell's GUI. For
 * the browser process, QTWEBENGINEPROCESS_PATH is set so the engine relaunches this executable, or
 * a named helper, for its children.
 */
#include "runtime/qt/engine_process.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstring>
#include <optional>

#include "runtime/cef_app.h"
#include "runtime/qt/qt_strings.h"

namespace QtWebEngineCore {
int processMain(int argc, const char** argv);
}

namespace runtime {

namespace {

constexpr char kProcessTypeSwitch[] = "--type=";
constexpr char kProcessPathVariable[] = "QTWEBENGINEPROCESS_PATH";
constexpr char kOwnExecutable[] = "/proc/self/exe";

// The first code an engine child process runs after its own main().
int RunEngineSubprocess(const CefMainArgs& args) {
  // Static because QCoreApplication keeps a reference to argc for its whole life.
  static int argc = args.argc;
  // An application made here ends when processMain returns; one that already exists is left alone.
  std::optional<QCoreApplication> application;
  if (!QCoreApplication::instance()) application.emplace(argc, args.argv);
  return QtWebEngineCore::processMain(argc, const_cast<const char**>(args.argv));
}

}  // namespace

bool IsEngineSubprocess(const CefMainArgs& args) {
  if (!args.argv) return false;
  for (int i = 1; i < args.argc; ++i) {
    const char* arg = args.argv[i];
    if (arg && std::strncmp(arg, kProcessTypeSwitch, sizeof(kProcessTypeSwitch) - 1) == 0)
      return true;
  }
  return false;
}

void UseExecutableForEngineProcesses(const CefString& helperPath) {
  // With no helper named, /proc/self/exe is resolved to the real binary; if that fails the path is
  // empty and the variable keeps any value it had.
  const QString path = helperPath.empty()
                           ? QFileInfo(QString::fromLatin1(kOwnExecutable)).canonicalFilePath()
                           : ToQString(helperPath);
  if (!path.isEmpty()) qputenv(kProcessPathVariable, QFile::encodeName(path));
}

}  // namespace runtime

int CefExecuteProcess(const CefMainArgs& args, CefRefPtr<CefApp> /*application*/,
                      void* /*windows_sandbox_info*/) {
  if (runtime::IsEngineSubprocess(args)) return runtime::RunEngineSubprocess(args);
  runtime::UseExecutableForEngineProcesses(CefString());
  // -1 tells the caller this is the browser process and it should go on to initialize.
  return -1;
}
