#pragma once

#include <QStatusBar>

class CLockIndicators;
class QLabel;

// The main window's status bar: the message pane, which shows "Ready" or the
// prompt of the menu item under the pointer, then the two panes of the frame
// (ids 1 and 2 of StatusPaneId), then the CAP, NUM and SCRL panes.
class CFrameStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit CFrameStatusBar(QWidget* parent = nullptr);

    // The pane's template: "%s" followed by the blanks that keep the pane wide.
    static QString PaneTemplate(int paneId);
    // text put into the pane's template.
    static QString FormatPane(int paneId, const QString& text);

    void SetPaneText(int paneId, const QString& text);
    QString PaneText(int paneId) const;
    QString IdleText() const;
    CLockIndicators& LockIndicators() const { return *m_pLockIndicators; }

private:
    QLabel* Pane(int paneId) const;

    QLabel* m_pIdlePane = nullptr;
    QLabel* m_pNotesInListPane = nullptr;
    QLabel* m_pTotalNotesPane = nullptr;
    CLockIndicators* m_pLockIndicators = nullptr;
};
