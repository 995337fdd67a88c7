/*
 * Changes only Base and Text in the widget's palette; other roles keep their colours.
 */
#include "widgets/PaperPalette.h"

#include <QPalette>
#include <QWidget>

void SetPaperPalette(QWidget& widget)
{
    QPalette paper = widget.palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    widget.setPalette(paper);
}
