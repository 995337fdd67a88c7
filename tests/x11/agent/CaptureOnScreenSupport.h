#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

namespace CaptureTest
{
// Real keys through the X server.
inline void Xdo(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(u' ').toStdString();
}

// A window of another program with selected text (tests/common/helpers).
class TextWindow
{
public:
    TextWindow() { m_Process.start(QStringLiteral(TW_TEXT_WINDOW), {}); }
    ~TextWindow()
    {
        m_Process.closeWriteChannel();
        if (!m_Process.waitForFinished(3000))
        {
            m_Process.kill();
            m_Process.waitForFinished();
        }
    }

    // Shows the words selected and waits until the window has the focus.
    bool Show(const QString& words)
    {
        m_Process.write(("text " + words + "\n").toUtf8());
        return WaitForLine(QStringLiteral("ready"));
    }
    // False when no such line came within the time allowed; never blocks the event loop for long.
    bool WaitForLine(const QString& expected, int limitMs = 10000)
    {
        QDeadlineTimer deadline(limitMs);
        for (;;)
        {
            while (m_Process.canReadLine())
            {
                const QString line = QString::fromUtf8(m_Process.readLine()).trimmed();
                m_Lines.append(line);
                if (line == expected)
                    return true;
            }
            if (deadline.hasExpired() || m_Process.state() == QProcess::NotRunning)
                return false;
            m_Process.waitForReadyRead(20);
            QCoreApplication::processEvents();
        }
    }
    // Every line read so far.
    QStringList Lines()
    {
        while (m_Process.canReadLine() || m_Process.waitForReadyRead(50))
            while (m_Process.canReadLine())
                m_Lines.append(QString::fromUtf8(m_Process.readLine()).trimmed());
        return m_Lines;
    }

private:
    QProcess m_Process;
    QStringList m_Lines;
};
} // namespace CaptureTest
