#include "runtime/qt/engine_sandbox.h"

#include <QByteArray>

#include <sched.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "runtime/qt/engine_environment.h"

namespace runtime {

namespace {

// The engine's own switch; set by the user, it is an explicit opt-out.
constexpr char kDisableSandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
// The same for the engine's processes, without the engine's own remark that
// the user turned it off.
constexpr char kNoSandboxSwitch[] = "--no-sandbox";
// Ample for a child that returns at once.
constexpr size_t kChildStackBytes = 16 * 1024;

bool UserTurnedSandboxOff() { return !qEnvironmentVariableIsEmpty(kDisableSandboxVariable); }

void TurnSandboxOff() {
  QByteArray flags = qgetenv(kChromiumFlagsVariable);
  if (!flags.isEmpty()) flags += ' ';
  qputenv(kChromiumFlagsVariable, flags + kNoSandboxSwitch);
}

int EndAtOnce(void*) { return 0; }

// The engine builds its sandbox from a new user namespace (with PID and
// network namespaces inside it). Whether this user may make one depends on the
// kernel, its settings and any security module, so it is tried, as the engine
// does: a child is made in a namespace of its own. The child shares this
// process's memory and runs on a stack of the caller's while the caller waits,
// so no copy of this large process's page tables is made (1.4 ms for a fork).
bool CanCreateUserNamespace() {
  alignas(16) char childStack[kChildStackBytes];
  const pid_t child = clone(EndAtOnce, childStack + sizeof(childStack),
                            CLONE_NEWUSER | CLONE_VM | CLONE_VFORK | SIGCHLD, nullptr);
  if (child < 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Why the sandbox cannot run here, or null when it can.
const char* SandboxObstacle() {
  if (geteuid() == 0) return "the engine refuses it to root";
  if (!CanCreateUserNamespace()) return "this system does not let users create user namespaces";
  return nullptr;
}

}  // namespace

void ChooseEngineSandbox(bool turnedOff) {
  if (UserTurnedSandboxOff()) return;
  if (turnedOff) {
    TurnSandboxOff();
    return;
  }
  const char* obstacle = SandboxObstacle();
  if (!obstacle) return;
  TurnSandboxOff();
  std::fprintf(stderr, "vintrel: web pages run without the engine's sandbox: %s\n", obstacle);
}

}  // namespace runtime
