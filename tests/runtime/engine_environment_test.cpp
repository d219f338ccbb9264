/*
 * Table tests for the functions that prepare the engine before it starts. EngineFlagsWithSwitches
 * adds Chromium switches from the command line to the existing flags. PagesDrawnInSoftware decides
 * from variables, a --device switch and the files in a given device folder whether pages are drawn
 * without OpenGL. IsEngineSubprocess tells the engine's child processes apart by their --type
 * switch. Each case builds an argv with the program name first and wraps it in CefMainArgs, and
 * ScopedVariable sets or unsets each variable within one case's scope.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/qt/engine_environment.h"
#include "runtime/qt/engine_process.h"
#include "scoped_variable.h"

namespace {

struct SwitchCase {
  const char* name;
  std::vector<const char*> args;  // after the program name
  // The flags already set, which come first in the result.
  const char* existing;
  const char* expected;
};

// The switches follow the existing flags in order, separated by spaces. A file name, a single-dash
// option with its value and a lone -- add nothing, and with --webEngineArgs present nothing is
// added either.
const SwitchCase kSwitchCases[] = {
    {"switches_join_existing_flags",
     {"--remote-debugging-port=9222", "--lang=de"},
     "--disable-gpu",
     "--disable-gpu --remote-debugging-port=9222 --lang=de"},
    {"plain_arguments_and_qt_options_stay_out", {"page.html", "-style", "fusion", "--"}, "", ""},
    {"engine_marker_lets_the_engine_read_them", {"--webEngineArgs", "--lang=de"}, "", ""},
};

class EngineSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(EngineSwitchTest, ForwardsChromiumSwitches) {
  std::vector<char*> argv{const_cast<char*>("vintrel")};
  for (const char* arg : GetParam().args) argv.push_back(const_cast<char*>(arg));
  const CefMainArgs args(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(runtime::EngineFlagsWithSwitches(GetParam().existing, args),
            QByteArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, EngineSwitchTest, testing::ValuesIn(kSwitchCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct BackEndCase {
  const char* name;
  const char* quickBackend;  // QT_QUICK_BACKEND, nullptr for unset
  const char* olderDevice;   // QMLSCENE_DEVICE
  std::vector<const char*> args;
  const char* rhiBackEnd;                // QSG_RHI_BACKEND
  std::vector<const char*> deviceFiles;  // under the device folder
  // The answer PagesDrawnInSoftware is expected to give.
  bool software;
};

// Made as an ordinary file in the table cases; its path alone counts as a usable device there.
constexpr char kRenderNode[] = "dri/renderD128";

// The cases set the order of precedence. --device beats QT_QUICK_BACKEND, which beats
// QMLSCENE_DEVICE unless it is empty. software, and any other device but rhi, means drawing
// without OpenGL. With nothing asked, a set QSG_RHI_BACKEND means OpenGL; otherwise a render node
// or nvidiactl means OpenGL, and anything else means software.
const BackEndCase kBackEndCases[] = {
    {"nothing_asked_with_a_render_node_is_opengl",
     nullptr,
     nullptr,
     {},
     nullptr,
     {kRenderNode},
     false},
    {"nothing_asked_with_a_driver_control_device_is_opengl",
     nullptr,
     nullptr,
     {},
     nullptr,
     {"nvidiactl"},
     false},
    {"nothing_asked_without_a_device_is_software", nullptr, nullptr, {}, nullptr, {}, true},
    {"a_display_without_a_render_node_is_software",
     nullptr,
     nullptr,
     {},
     nullptr,
     {"dri/card0"},
     true},
    {"an_api_asked_without_a_device_is_opengl", nullptr, nullptr, {}, "opengl", {}, false},
    {"software_variable", "software", nullptr, {}, nullptr, {kRenderNode}, true},
    {"rhi_variable_without_a_device_is_opengl", "rhi", nullptr, {}, nullptr, {}, false},
    {"any_other_device_is_drawn_without_opengl",
     "openvg",
     nullptr,
     {},
     nullptr,
     {kRenderNode},
     true},
    {"older_variable_when_the_newer_is_empty", "", "software", {}, nullptr, {kRenderNode}, true},
    {"newer_variable_wins", "rhi", "software", {}, nullptr, {}, false},
    {"device_switch_wins_over_the_variable",
     "software",
     nullptr,
     {"--device=rhi"},
     nullptr,
     {},
     false},
    {"device_switch_alone",
     nullptr,
     nullptr,
     {"page.html", "--device=software"},
     nullptr,
     {kRenderNode},
     true},
};

class BackEndTest : public testing::TestWithParam<BackEndCase> {};

TEST_P(BackEndTest, PagesAreDrawnInSoftwareWhereTheEngineDrawsThemSo) {
  const BackEndCase& backEnd = GetParam();
  // Every variable is set or unset for this case, so the host's environment cannot change the
  // answer.
  const ScopedVariable quick("QT_QUICK_BACKEND", backEnd.quickBackend);
  const ScopedVariable older("QMLSCENE_DEVICE", backEnd.olderDevice);
  const ScopedVariable rhi("QSG_RHI_BACKEND", backEnd.rhiBackEnd);
  const QTemporaryDir devices;
  ASSERT_TRUE(devices.isValid());
  for (const char* file : backEnd.deviceFiles) {
    const QString path = devices.filePath(QString::fromLatin1(file));
    // Makes the dri folder for nested names such as dri/renderD128.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile device(path);
    // An empty plain file stands for each device; only its path matters in these cases.
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
  }
  std::vector<char*> argv{const_cast<char*>("vintrel")};
  for (const char* arg : backEnd.args) argv.push_back(const_cast<char*>(arg));
  // The temporary folder is given as the device folder, so the host's graphics hardware plays no
  // part.
  EXPECT_EQ(runtime::PagesDrawnInSoftware(CefMainArgs(static_cast<int>(argv.size()), argv.data()),
                                          devices.path()),
            backEnd.software);
}

INSTANTIATE_TEST_SUITE_P(Table, BackEndTest, testing::ValuesIn(kBackEndCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GraphicsDeviceTest, ARenderNodeCountsAsTheCharacterDeviceItIs) {
  const ScopedVariable quick("QT_QUICK_BACKEND", nullptr);
  const ScopedVariable older("QMLSCENE_DEVICE", nullptr);
  const ScopedVariable rhi("QSG_RHI_BACKEND", nullptr);
  const QTemporaryDir devices;
  ASSERT_TRUE(devices.isValid());
  ASSERT_TRUE(QDir(devices.path()).mkdir(QStringLiteral("dri")));
  // A directory listing tells device files from plain ones; the null device's
  // numbers stand in for a render node's.
  const QByteArray node = QFile::encodeName(devices.filePath(QStringLiteral("dri/renderD128")));
  // Making a device file may be refused; where it is, the test is skipped rather than failed.
  if (::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device file may be made here: " << std::strerror(errno);
  char program[] = "vintrel";
  char* argv[] = {program, nullptr};
  // With no variables set and no switches, the device alone decides.
  EXPECT_FALSE(runtime::PagesDrawnInSoftware(CefMainArgs(1, argv), devices.path()));
}

// --typed=x shares the prefix but is not the type switch, and a default CefMainArgs has no
// arguments at all.
TEST(EngineProcessTest, OnlyATypeSwitchMarksASubProcess) {
  char program[] = "vintrel";
  char type[] = "--type=zygote";
  char other[] = "--typed=x";
  char* subArgv[] = {program, other, type, nullptr};
  char* mainArgv[] = {program, other, nullptr};
  EXPECT_TRUE(runtime::IsEngineSubprocess(CefMainArgs(3, subArgv)));
  EXPECT_FALSE(runtime::IsEngineSubprocess(CefMainArgs(2, mainArgv)));
  EXPECT_FALSE(runtime::IsEngineSubprocess(CefMainArgs()));
}

}  // namespace
