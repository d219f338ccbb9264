#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#include "runtime/qt/engine_environment.h"
#include "runtime/qt/engine_sandbox.h"

namespace runtime_test {
namespace {

constexpr char kUserNamespaceLimit[] = "/proc/sys/user/max_user_namespaces";
constexpr int kOrdinaryUser = 1000;  // inside the child's namespace
constexpr int kSandboxOn = 0;
constexpr int kSandboxOff = 1;
constexpr int kNoNamespaceHere = 2;

struct SandboxCase {
  const char* name;
  bool namespacesAllowed;
  int expected;
};

bool WriteFile(const char* path, const std::string& text) {
  const int file = open(path, O_WRONLY);
  const bool written =
      file >= 0 && write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (file >= 0) close(file);
  return written;
}

// Makes the calling process an ordinary user of a user namespace of its own, mapped to the
// user it was, so that it may make namespaces in turn.
bool BecomeOrdinaryUserOfOwnNamespace() {
  const std::string uid = std::to_string(geteuid());
  const std::string gid = std::to_string(getegid());
  const std::string inside = std::to_string(kOrdinaryUser);
  return unshare(CLONE_NEWUSER) == 0 && WriteFile("/proc/self/setgroups", "deny") &&
         WriteFile("/proc/self/uid_map", inside + " " + uid + " 1") &&
         WriteFile("/proc/self/gid_map", inside + " " + gid + " 1");
}

// The sandbox chosen in a child that is an ordinary user of a user namespace of its own, where
// further namespaces are allowed or not; its stderr goes to errors.
int SandboxChosenInChild(bool namespacesAllowed, int errors) {
  const pid_t child = fork();
  if (child == 0) {
    dup2(errors, STDERR_FILENO);
    if (!BecomeOrdinaryUserOfOwnNamespace()) _exit(kNoNamespaceHere);
    if (!namespacesAllowed && !WriteFile(kUserNamespaceLimit, "0")) _exit(kNoNamespaceHere);
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv(runtime::kChromiumFlagsVariable, "--lang=de");
    runtime::ChooseEngineSandbox(false);
    const bool off = qgetenv(runtime::kChromiumFlagsVariable).contains("--no-sandbox");
    _exit(off ? kSandboxOff : kSandboxOn);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class EngineSandboxTest : public testing::TestWithParam<SandboxCase> {};

TEST_P(EngineSandboxTest, IsOnWhereUsersMayMakeNamespacesAndSaidOffWhereNot) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int chosen = SandboxChosenInChild(GetParam().namespacesAllowed, pipeEnds[1]);
  close(pipeEnds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) said.append(buffer, n);
  close(pipeEnds[0]);
  if (chosen == kNoNamespaceHere) GTEST_SKIP() << "no user namespace can be made here";
  EXPECT_EQ(chosen, GetParam().expected);
  if (GetParam().expected == kSandboxOff)
    EXPECT_NE(said.find("does not let users create user namespaces"), std::string::npos) << said;
  else
    EXPECT_EQ(said, "");
}

INSTANTIATE_TEST_SUITE_P(Table, EngineSandboxTest,
                         testing::Values(SandboxCase{"namespaces_allowed", true, kSandboxOn},
                                         SandboxCase{"namespaces_refused", false, kSandboxOff}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace runtime_test
