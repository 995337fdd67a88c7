#include "mainwnd/NotesApp.h"
#include "mainwnd/OnlineServices.h"
#include "platform/TerminationSignal.h"
#include "resources/TwResources.h"
#include "widgets/QtPrompts.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A session that ends sends TERM: the start stops at its next step, a
    // running program closes as File > Exit does, saving its settings.
    TerminationSignal::Install();
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    // Qt follows the user's locale; the data files need the C locale's numbers.
    std::setlocale(LC_NUMERIC, "C");
    InitTwResources();
    QtPrompts prompts;
    SetPrompts(&prompts);
    COnlineLibrary online;
    SetOnlineServices(&online);

    int result = 0;
    {
        // Counted from the handlers' install: a TERM while the rest is set up
        // is not lost.
        CNotesApp notesApp(0);
        if (notesApp.InitInstance(app.arguments().mid(1)))
        {
            // Asked to end before the loop ran: quitting it then would not count.
            if (!notesApp.Terminating())
                result = app.exec();
            notesApp.ExitInstance();
        }
    }
    SetOnlineServices(nullptr);
    SetPrompts(nullptr);
    return result;
}
