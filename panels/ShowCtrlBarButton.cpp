#include "panels/ShowCtrlBarButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CShowCtrlBarButton::CShowCtrlBarButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("CShowCtrlBarButton"));
}

void CShowCtrlBarButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, option);
}
