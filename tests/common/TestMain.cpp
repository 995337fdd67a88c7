// One main for every test program: a QApplication on the platform CTest chose
// (offscreen unless the test needs X11), numbers in the C locale, and private
// data, settings and runtime folders so that no test touches a real user's files.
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tallowin");
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
