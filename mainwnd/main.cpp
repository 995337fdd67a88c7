#include "mainwnd/NotesApp.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    // Qt follows the user's locale; the data files need the C locale's numbers.
    std::setlocale(LC_NUMERIC, "C");

    CNotesApp notesApp;
    if (!notesApp.InitInstance(app.arguments().mid(1)))
        return 0;
    const int result = app.exec();
    notesApp.ExitInstance();
    return result;
}
