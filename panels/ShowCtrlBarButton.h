#pragma once

#include <QAbstractButton>

// The narrow strip at the left edge of the main window that stands in for the
// hidden side bar; clicking it shows the side bar again. Drawn as a push
// button, sunken while pressed.
class CShowCtrlBarButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CShowCtrlBarButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
