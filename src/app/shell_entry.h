#pragma once

// The shell's entry point in its own library, which the executable loads in the
// main process only: the engine's sub-processes start from the same executable and
// need none of the window system, widgets and printing the shell links.
extern "C" int VintrelShellMain(int argc, char** argv);

constexpr char kShellEntryName[] = "VintrelShellMain";
