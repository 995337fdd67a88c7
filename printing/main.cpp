#include "printing/PrintApp.h"
#include "widgets/QtPrompts.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    // Qt follows the user's locale; the hand-off files need the C locale's numbers.
    std::setlocale(LC_NUMERIC, "C");

    QtPrompts prompts;
    SetPrompts(&prompts);
    CPrintApp printApp;
    const int result = printApp.Run(app.arguments().mid(1));
    SetPrompts(nullptr);
    return result;
}
