#pragma once

#include <QWidget>

// The note-card view of the main window. So far it holds only what the frame
// places and calls; it shows an empty list area and no cards yet.
class CNotesView : public QWidget
{
    Q_OBJECT

public:
    explicit CNotesView(QWidget* parent = nullptr);

    void RecalcLayout(bool positionOnly = false);
    void RecalcAndInvalidate(bool positionOnly = false);
    void ScrollToTop();
    void ScrollToBottom();
    void ScrollSelectedIntoView();
    void ShowFirstSelectedCard();

    // The selected card's note; -1 when none.
    int m_nSelectedId = -1;
    bool m_bMouseReady = false;
};
