// Shared main of every test program: an application object on the offscreen
// platform, so that widget tests run without a display.
#include "platform/Paths.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef TERMINAL_LSAN_SUPPRESSIONS
// Read by the sanitizer runtimes at start-up; the environment's options still
// come on top. The suppressions cover leaks inside third-party libraries only.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1";
}
extern "C" const char* __lsan_default_options() {
    return "suppressions=" TERMINAL_LSAN_SUPPRESSIONS;
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("OrderingTerminalTests");
    QApplication::setApplicationName("tests");
    // A test that sets up no folders of its own still never writes where
    // another test program, running side by side, reads.
    QTemporaryDir home;
    platform::Paths::setDocumentsDir(home.filePath("Documents"));
    platform::Paths::setConfigDir(home.filePath("config"));
    platform::Paths::setCachesDir(home.filePath("caches"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
