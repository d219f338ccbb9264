#pragma once

#include "runtime/cef_types.h"

// What an engine sub-process needs: the engine's core, and nothing of the shell's
// window system or widgets, which every sub-process would otherwise load.
namespace runtime {

// True when the command line is that of a Chromium sub-process (--type=...).
bool IsEngineSubprocess(const CefMainArgs& args);

// Makes the engine start every child process from this same executable, or from
// the given helper when one is named.
void UseExecutableForEngineProcesses(const CefString& helperPath);

}  // namespace runtime
