#include "runtime/qt/engine_environment.h"

#include <QApplication>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QQuickWindow>

#include <unistd.h>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI without a public declaration; Qt's own modules declare it so.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace runtime {

namespace {

constexpr char kEngineArgsMarker[] = "--webEngineArgs";
constexpr char kSwitchPrefix[] = "--";
constexpr char kLinuxAccessibilityVariable[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
constexpr char kSceneGraphDeviceSwitch[] = "--device=";
constexpr char kSceneGraphDeviceVariable[] = "QT_QUICK_BACKEND";
constexpr char kOlderSceneGraphDeviceVariable[] = "QMLSCENE_DEVICE";
// The one device the engine composites its pages with OpenGL on.
constexpr char kOpenGLSceneGraphDevice[] = "rhi";
constexpr char kSkipOpenGLCheckVariable[] = "QT_OPENGL_NO_SANITY_CHECK";
// Picks the graphics API of Qt Quick's OpenGL device, itself a choice of it.
constexpr char kRhiBackEndVariable[] = "QSG_RHI_BACKEND";
// Devices a hardware OpenGL driver draws through: a render node, or the control
// device of a driver that has none.
constexpr char kRenderNodeFolder[] = "dri";
constexpr char kRenderNodePattern[] = "renderD*";
constexpr char kDriverControlDevice[] = "nvidiactl";

// The main arguments after the program's name; a missing one reads as empty.
QByteArrayList ArgumentsAfterProgram(const CefMainArgs& args) {
  QByteArrayList arguments;
  for (int i = 1; args.argv && i < args.argc; ++i)
    arguments.append(QByteArray(args.argv[i] ? args.argv[i] : ""));
  return arguments;
}

QString SceneGraphDevice(const CefMainArgs& args) {
  for (const QByteArray& arg : ArgumentsAfterProgram(args)) {
    if (arg.startsWith(kSceneGraphDeviceSwitch))
      return QString::fromLocal8Bit(arg.mid(int(sizeof kSceneGraphDeviceSwitch) - 1));
  }
  const QString device = qEnvironmentVariable(kSceneGraphDeviceVariable);
  return device.isEmpty() ? qEnvironmentVariable(kOlderSceneGraphDeviceVariable) : device;
}

bool MayOpen(const QString& device) {
  return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}

// Whether the user may open a device that OpenGL draws with in hardware.
bool HasGraphicsDevice(const QString& deviceFolder) {
  const QDir renderNodes(QDir(deviceFolder).filePath(kRenderNodeFolder));
  for (const QString& node :
       renderNodes.entryList({kRenderNodePattern}, QDir::System | QDir::Files))
    if (MayOpen(renderNodes.filePath(node))) return true;
  return MayOpen(QDir(deviceFolder).filePath(kDriverControlDevice));
}

// Nothing asked of Qt Quick, on a machine whose OpenGL can only be Mesa's
// software rasteriser: the engine would composite every frame through it on
// the main thread, for a later first page and more memory than drawing in
// software, and would still refuse pages WebGL and GPU raster there.
void DrawPagesInSoftwareForLackOfGraphicsDevice() {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// Whether pages are drawn in software, given the scene graph device asked for
// (empty: none).
bool DrawnInSoftware(const QString& device, const QString& deviceFolder) {
  if (!device.isEmpty()) return device != QLatin1String(kOpenGLSceneGraphDevice);
  return !qEnvironmentVariableIsSet(kRhiBackEndVariable) && !HasGraphicsDevice(deviceFolder);
}

// What the engine says when the context it is given for all windows to share
// is not a real one: it then draws pages in software, which is what was asked.
constexpr char kNoOpenGLWarning[] = "No suitable graphics backend found";
QtMessageHandler g_nextMessageHandler = nullptr;

void WithoutNoOpenGLWarning(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String(kNoOpenGLWarning))) return;
  g_nextMessageHandler(type, context, message);
}

// The engine gives the application an OpenGL context for all windows to share
// as the application is made, unless one is set. Where pages are drawn in
// software nothing draws with it, and making it starts the OpenGL driver on the
// main thread. A context never made stands in for it; the engine reads its
// format, so it stays until the application ends.
QOpenGLContext* g_sharedContextStandIn = nullptr;

void DropSharedContextStandIn() {
  qt_gl_set_global_share_context(nullptr);
  delete g_sharedContextStandIn;
  g_sharedContextStandIn = nullptr;
}

// The first time the toolkit is asked whether OpenGL may be used from several
// threads, on X11 it checks the driver with a throwaway context, which starts
// the driver. The engine asks as it starts, to place a service that draws
// nothing when pages are drawn in software. Told to skip the check, the toolkit
// answers yes, as the check does here, and keeps that answer; the variable goes
// again, so that programs the shell starts check for themselves. (On Wayland,
// answering still starts the driver.)
void AnswerThreadedOpenGLWithoutTheDriver() {
  if (qEnvironmentVariableIsSet(kSkipOpenGLCheckVariable)) return;
  qputenv(kSkipOpenGLCheckVariable, "1");
  QOpenGLContext::supportsThreadedOpenGL();
  qunsetenv(kSkipOpenGLCheckVariable);
}

void MakeApplicationWithoutSharedContext(int& argc, char** argv) {
  g_sharedContextStandIn = new QOpenGLContext;
  qt_gl_set_global_share_context(g_sharedContextStandIn);
  new QApplication(argc, argv);  // ended by whoever runs the application
  // Post routines run last-in first-out: the engine, which starts later, stops first.
  qAddPostRoutine(&DropSharedContextStandIn);
  g_nextMessageHandler = qInstallMessageHandler(&WithoutNoOpenGLWarning);
  AnswerThreadedOpenGLWithoutTheDriver();
}

}  // namespace

QByteArray EngineFlagsWithSwitches(const QByteArray& existing, const CefMainArgs& args) {
  QByteArray flags = existing;
  for (const QByteArray& arg : ArgumentsAfterProgram(args)) {
    if (arg == kEngineArgsMarker) return existing;
    if (!arg.startsWith(kSwitchPrefix) || arg.size() == 2) continue;
    if (!flags.isEmpty()) flags += ' ';
    flags += arg;
  }
  return flags;
}

void ForwardEngineSwitches(const CefMainArgs& args) {
  qputenv(kChromiumFlagsVariable, EngineFlagsWithSwitches(qgetenv(kChromiumFlagsVariable), args));
}

void LetPagesReachAssistiveTechnologies() {
  // Without the variable the engine keeps every page out of the accessibility
  // tree. With it, the engine still builds a page's tree only once an assistive
  // technology has turned the toolkit's accessibility on, so without one nothing
  // is spent. A value the user set stays.
  if (!qEnvironmentVariableIsSet(kLinuxAccessibilityVariable))
    qputenv(kLinuxAccessibilityVariable, "1");
}

bool PagesDrawnInSoftware(const CefMainArgs& args, const QString& deviceFolder) {
  return DrawnInSoftware(SceneGraphDevice(args), deviceFolder);
}

void EnsureGuiApplication(const CefMainArgs& args) {
  if (QCoreApplication::instance()) return;
  // The application keeps references to these for its whole life.
  static char programName[] = "vintrel";
  static char* fallbackArgv[] = {programName, nullptr};
  static int argc = 1;
  char** argv = fallbackArgv;
  if (args.argv && args.argc > 0) {
    argc = args.argc;
    argv = args.argv;
  }
  const QString device = SceneGraphDevice(args);
  if (DrawnInSoftware(device, kDeviceFolder)) {
    if (device.isEmpty()) DrawPagesInSoftwareForLackOfGraphicsDevice();
    MakeApplicationWithoutSharedContext(argc, argv);
    return;
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  new QApplication(argc, argv);  // ended by whoever runs the application
}

}  // namespace runtime
