// One main for every test program: a QApplication offscreen (or on the display
// for the tests that need X11), numbers in the C locale, and private data,
// settings and runtime folders so that no test touches a real user's files.
#include "common/TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    TestSupport::PointXdgFoldersAt(home.path());
#ifdef TW_TEST_OFFSCREEN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#else
    // Listing the tests at build time needs no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Tests and the programs they start find the source and program folders here.
    if (qEnvironmentVariableIsEmpty("TW_SOURCE_DIR"))
        qputenv("TW_SOURCE_DIR", TW_DEFAULT_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("TW_BIN_DIR"))
        qputenv("TW_BIN_DIR", TW_DEFAULT_BIN_DIR);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tallowin");
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
