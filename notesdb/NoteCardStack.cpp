#include "notesdb/NoteCardStack.h"

#include "notesdb/CardBodies.h"
#include "notesdb/CardHeightCache.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteList.h"

#include <QPainter>

void CNoteCardStack::MeasureMissing(CNoteList& list, const CRect& visible, const CardContext& context)
{
    if (!context.heights || !context.bodies)
        return;
    const int width = CNoteCard::TextWidth(visible);
    const double zoom = context.settings.zoom;
    QList<const CNote*> notes;
    QList<QString> texts;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CNote* note = list.GetAt(i);
        if (note->m_strPlainText.isEmpty())
            continue;
        const QString& shown = CNoteCard::ShownRtf(*note);
        if (context.heights->Find(note->m_nId, shown, zoom, width) >= 0)
            continue;
        notes.append(note);
        texts.append(shown);
    }
    if (notes.isEmpty())
        return;
    QList<int> heights;
    context.bodies->MeasureTextHeights(width, zoom, texts, heights);
    for (qsizetype i = 0; i < notes.size() && i < heights.size(); ++i)
        context.heights->Store(notes[i]->m_nId, CNoteCard::ShownRtf(*notes[i]), zoom, width, heights[i]);
}

void CNoteCardStack::LayoutCards(CNoteList& list, const CRect& visible, int scrollPos,
                                 const CardContext& context)
{
    MeasureMissing(list, visible, context);
    int top = FirstTop(scrollPos);
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CNote* note = list.GetAt(i);
        CNoteCard::LayoutCard(*note, visible, top, context);
        top += note->m_nCardHeight;
    }
}

void CNoteCardStack::PositionCards(CNoteList& list, const CRect& visible, int scrollPos,
                                   const CardContext& context)
{
    int top = FirstTop(scrollPos);
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CNote* note = list.GetAt(i);
        CNoteCard::PositionCard(*note, visible, top, context);
        top += note->m_nCardHeight;
    }
}

void CNoteCardStack::DrawCards(QPainter& painter, CNoteList& list, const CardContext& context)
{
    for (int i = 0; i < list.GetCount(); ++i)
        CNoteCard::DrawCard(painter, *list.GetAt(i), context);
}

int CNoteCardStack::GetTotalHeight(const CNoteList& list)
{
    int total = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        total += std::max(0, list.GetAt(i)->m_nCardHeight);
    return total;
}

int CNoteCardStack::SelectNoteAt(CNoteList& list, const QPoint& point)
{
    int hit = -1;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CNote* note = list.GetAt(i);
        note->m_bSelected = note->m_rcCard.PtInRect(point);
        if (note->m_bSelected)
        {
            note->m_bNew = false;
            hit = note->m_nId;
        }
    }
    return hit;
}

int CNoteCardStack::HoverNoteAt(CNoteList& list, const QPoint& point)
{
    int hit = -1;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CNote* note = list.GetAt(i);
        note->m_bHover = note->m_rcCard.PtInRect(point);
        if (note->m_bHover)
            hit = note->m_nId;
    }
    return hit;
}

void CNoteCardStack::ClearSelection(CNoteList& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CNote* note = list.GetAt(i);
        note->m_bSelected = false;
        note->m_bHover = false;
    }
}

void CNoteCardStack::ClearHover(CNoteList& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetAt(i)->m_bHover = false;
}
