#pragma once

#include <QComboBox>

// The note editor's font boxes: they tell when their list drops down and when
// it closes, so that the editor can keep the note's selection meanwhile.
class CEditNoteComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CEditNoteComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

signals:
    void droppedDown();
    void closedUp();
};
