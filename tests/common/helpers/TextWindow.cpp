// A window of another program with selected text, for the capture tests. It
// reads commands from stdin, one a line:
//   text <words>   shows the words selected in a focused line edit, then prints "ready"
// and prints "key <modifiers> <key>" for every key press the line edit gets.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace
{
void Report(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class KeyLog : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
        {
            const auto* key = static_cast<QKeyEvent*>(event);
            Report(QStringLiteral("key %1 %2").arg(int(key->modifiers())).arg(key->key()));
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Capture Source"));
    edit.resize(400, 40);
    KeyLog log;
    edit.installEventFilter(&log);

    // Waits until the window has the keyboard focus before it says so.
    QTimer focusCheck;
    focusCheck.setInterval(20);
    QObject::connect(&focusCheck, &QTimer::timeout,
                     [&]
                     {
                         if (!edit.hasFocus() || !edit.isActiveWindow())
                         {
                             edit.activateWindow();
                             return;
                         }
                         focusCheck.stop();
                         Report(QStringLiteral("ready"));
                     });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated,
                     [&]
                     {
                         char buffer[4096];
                         const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
                         if (got <= 0)
                         {
                             app.quit();
                             return;
                         }
                         for (const QString& line :
                              QString::fromUtf8(buffer, int(got)).split(u'\n', Qt::SkipEmptyParts))
                         {
                             if (!line.startsWith(QLatin1String("text ")))
                                 continue;
                             edit.setText(line.mid(5));
                             edit.selectAll();
                             edit.show();
                             edit.raise();
                             edit.activateWindow();
                             edit.setFocus();
                             focusCheck.start();
                         }
                     });
    return app.exec();
}
