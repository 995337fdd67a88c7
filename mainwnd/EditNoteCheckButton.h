#pragma once

#include <QToolButton>

// A push-like check box of the note editor's format bar, with a third,
// indeterminate state for a selection whose characters differ. A click on a
// checked box unchecks it and a click on an unchecked one checks it; a click
// on an indeterminate box only clears that state, so the click after it acts.
class CEditNoteCheckButton : public QToolButton
{
    Q_OBJECT

public:
    enum State
    {
        Unchecked = 0,
        Checked = 1,
        Indeterminate = 2,
    };

    explicit CEditNoteCheckButton(QWidget* parent = nullptr);

    int GetCheck() const { return m_nState; }
    // Sets the state without a click.
    void SetCheck(int state);
    // The state before the last click.
    int GetPreviousCheck() const { return m_nPrevious; }

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nState = Unchecked;
    int m_nPrevious = Unchecked;
};
