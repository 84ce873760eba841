#pragma once
// The main() shared by the benchmarks that need a QApplication: a private HOME,
// the offscreen platform unless DISPLAY is set, the application's resources and
// identity. A benchmark may also declare child modes: the program started as
// `<program> <argument>` runs that body alone, before any of the above, so that a
// benchmark can time a fresh process of itself.

namespace vxbench
{

/// Declares, at namespace scope, a child mode run by `<program> argument` in place of the benchmarks.
struct ChildMode {
    /// Registers body (given the program's argc and argv, answering the exit code) under argument.
    ChildMode(const char* argument, int (*body)(int argc, char** argv));
};

} // namespace vxbench
