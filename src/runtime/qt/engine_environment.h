#pragma once

#include <QByteArray>
#include <QString>

#include "runtime/cef_types.h"

namespace runtime {

// Where the engine reads its Chromium flags from, once, as it starts.
inline constexpr char kChromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The engine flags that make the Chromium switches among args (--name[=value])
// take effect, added to existing flags. The engine itself reads only switches
// that follow its own marker, --webEngineArgs; with the marker present nothing
// is added.
QByteArray EngineFlagsWithSwitches(const QByteArray& existing, const CefMainArgs& args);

// Hands the Chromium switches among args to the engine, before it starts.
void ForwardEngineSwitches(const CefMainArgs& args);

// Lets the engine show its pages to assistive technologies whenever one is on.
void LetPagesReachAssistiveTechnologies();

// Where the system keeps its device files.
inline constexpr char kDeviceFolder[] = "/dev";

// Whether the engine will draw pages without OpenGL: it does so when Qt Quick is
// given a scene graph device of its own ("software" and the like), by the
// --device= switch or the environment, as the engine reads them. With no device
// and no graphics API asked, pages are drawn in software where the user may
// open no graphics device under deviceFolder.
bool PagesDrawnInSoftware(const CefMainArgs& args, const QString& deviceFolder = kDeviceFolder);

// The process's Qt application, made from the main arguments unless one exists;
// contexts are shared so the engine can composite, where it composites with
// OpenGL.
void EnsureGuiApplication(const CefMainArgs& args);

}  // namespace runtime
