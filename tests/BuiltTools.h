#pragma once

// Where the build put the tools the tests run, and where the README and the tests' stored data
// are. The paths live in small generated source files, so that no other test file's compilation
// depends on where the build tree is (and a second work tree reuses the compiler cache).

extern const char* const vornaBuiltRenderTool;
extern const char* const vornaBuiltSnapshotTool;
extern const char* const vornaSourceReadme;
extern const char* const vornaSourceTests;

#define VORNA_RENDER_TOOL vornaBuiltRenderTool
#define VORNA_SNAPSHOT_TOOL vornaBuiltSnapshotTool
#define VORNA_README vornaSourceReadme
#define VORNA_SOURCE_TESTS vornaSourceTests
