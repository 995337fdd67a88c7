/*
 * Keeps the prompt as real text of the box: focus in swaps it for an empty box in the other font,
 * and focus out brings it back when only blanks are left. m_bHasText has to tell the two states
 * apart, since text() returns the prompt as well.
 */
#include "panels/SearchEditBox.h"

#include "widgets/LogFont.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace
{
const QString kPrompt = QStringLiteral("Search Notes");

QFont ArialFont(int height, int weight, bool italic)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfFaceName = QStringLiteral("Arial");
    return LogFont::ToQFont(lf);
}
} // namespace

CSearchEditBox::CSearchEditBox(QWidget* parent)
    : QLineEdit(parent), m_fontPrompt(ArialFont(16, 400, true)), m_fontText(ArialFont(17, 600, false))
{
    setObjectName(QStringLiteral("SearchEditBox"));
    ShowPrompt();
}

void CSearchEditBox::ShowPrompt()
{
    setFont(m_fontPrompt);
    setText(kPrompt);
    m_bHasText = false;
}

void CSearchEditBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_bHasText)
    {
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, this,
                           [this]
                           {
                               // The focus may have moved on before the zero timer fires, and
                               // selecting then would mark text in a box nobody is typing in.
                               if (hasFocus())
                                   selectAll();
                           });
        return;
    }
    setFont(m_fontText);
    clear();
    m_bHasText = true;
}

void CSearchEditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (text().trimmed().isEmpty())
        ShowPrompt();
}

void CSearchEditBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    {
        // Returning here keeps Enter from the base class, so QLineEdit emits no returnPressed.
        emit searchRun();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
