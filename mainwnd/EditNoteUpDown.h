#pragma once

#include <QWidget>

class QToolButton;

// The narrow up-down arrows beside the numbering button. Like the Windows
// control with its default range, the up arrow reports a change of -1 and the
// down arrow +1.
class CEditNoteUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit CEditNoteUpDown(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_btnUp; }
    QToolButton* DownButton() const { return m_btnDown; }

signals:
    void deltaPos(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_btnUp = nullptr;
    QToolButton* m_btnDown = nullptr;
};
