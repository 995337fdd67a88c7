// The picture and file attachments inside the cards: zoom, shift, restore,
// open and extract.
#include "mainwnd/AttachmentActions.h"
#include "mainwnd/NotesView.h"
#include "notesdb/FileStatus.h"
#include "notesdb/Note.h"
#include "notesdb/NoteList.h"
#include "platform/Prompts.h"

#include <QMenu>

#include <algorithm>

namespace
{
// Added to the zoom factor, not multiplied: two steps in from 1.0 give 1.05 and then 1.10, as far
// as ClampImageZoom allows.
constexpr double kZoomStep = 0.05;
constexpr int kShiftStep = 10;
} // namespace

// Tests the attachments of the selected note and not those of other cards. The result is an index,
// which SelectedAttachment turns back into a pointer at the moment a command acts on it.
int CNotesView::HitAttachment(const QPoint& point, int& part)
{
    // Set before the early returns, so the caller gets a defined part even when no note is
    // selected.
    part = CAttachmentList::HitNothing;
    CNoteList* list = CurrentNotes();
    CNote* note = list ? list->FindNote(m_nSelectedId) : nullptr;
    if (!note)
        return -1;
    const CAttachment* hit = note->m_Attachments.HitTest(point.x(), point.y(), part);
    if (!hit)
        return -1;
    // HitTest gives a pointer into the note's own list, so comparing addresses is enough to find
    // its index, even among attachments with equal contents.
    for (int i = 0; i < note->m_Attachments.GetCount(); ++i)
        if (note->m_Attachments.GetAt(i) == hit)
            return i;
    return -1;
}

// The note is handed out even when the index yields no attachment, and is null when nothing is
// selected. A non-null result implies a non-null note, which is why callers test the attachment
// alone before using *note.
CAttachment* CNotesView::SelectedAttachment(int index, CNote** note)
{
    CNoteList* list = CurrentNotes();
    CNote* found = list ? list->FindNote(m_nSelectedId) : nullptr;
    if (note)
        *note = found;
    return found ? found->m_Attachments.GetAt(index) : nullptr;
}

// The picture parts act whether open is set or not. The file part needs open, so a single click on
// it does nothing here.
void CNotesView::DoAttachmentPart(int part, int index, bool open)
{
    switch (part)
    {
    case CAttachmentList::HitZoomIn:
    case CAttachmentList::HitZoomOut:
        ZoomAttachmentImage(part == CAttachmentList::HitZoomIn, index);
        break;
    case CAttachmentList::HitShiftLeft:
    case CAttachmentList::HitShiftRight:
        ShiftAttachmentImage(part, index);
        break;
    case CAttachmentList::HitRestore:
        RestoreAttachmentImage(index);
        break;
    case CAttachmentList::HitFile:
        if (open)
            if (const CAttachment* a = SelectedAttachment(index))
                OpenAttachment(*a);
        break;
    default:
        break;
    }
}

int CNotesView::ClampImageShift(int shift, int pictureWidth, int visibleWidth, int naturalWidth)
{
    // c is how much of a centred picture is hidden on the left at shift 0. With natural width 400,
    // visible 300 and picture 500 it is 50 + 50 = 100, and the shift is held to -100..100: 130
    // comes back as 500 - 300 - 100 = 100, and -130 as -100.
    int c = (naturalWidth - visibleWidth) / 2 + (pictureWidth - naturalWidth) / 2;
    // The cap makes the range lopsided for strongly enlarged small pictures: natural 100, visible
    // 100 and picture 300 give c = 100, which is over 50 and becomes 40, so shifts from -40 to 160
    // pass.
    if (c < 0)
        c = 0;
    else if (c > naturalWidth / 2)
        c = naturalWidth / 2 - 10;
    if (c + shift < 0)
        return -c;
    if ((pictureWidth - visibleWidth) - c - shift < 0)
        return pictureWidth - visibleWidth - c;
    return shift;
}

void CNotesView::ZoomAttachmentImage(bool in, int index)
{
    CNote* note = nullptr;
    CAttachment* a = SelectedAttachment(index, &note);
    if (!a)
        return;
    a->m_dImageZoom = CAttachment::ClampImageZoom(a->m_dImageZoom + (in ? kZoomStep : -kZoomStep));
    // Storing also lays the cards out again, so the attachment is looked up afresh below and its
    // m_rcIcon is tested after the new layout, not before it.
    StoreAttachmentChange(*note);
    // The new size may leave the shift outside the picture.
    if ((a = SelectedAttachment(index)) && a->m_rcIcon.left < 0)
        ShiftAttachmentImage(0, index);
}

// Works when the picture sticks out past the left edge (m_rcIcon.left below 0); otherwise nothing
// changes and nothing is written. A part that is neither shift button adds no step and just clamps
// the present shift, which is how zooming uses it.
void CNotesView::ShiftAttachmentImage(int part, int index)
{
    CNote* note = nullptr;
    CAttachment* a = SelectedAttachment(index, &note);
    if (!a || a->m_rcIcon.left >= 0)
        return;
    int shift = a->m_nImageShift;
    if (part == CAttachmentList::HitShiftLeft)
        shift += kShiftStep;
    else if (part == CAttachmentList::HitShiftRight)
        shift -= kShiftStep;
    const QSize natural = CAttachmentList::PictureSizeOf(*a);
    // Clamped after the step, so a step near the edge is shortened: with the limit at 100, a shift
    // of 95 goes to 100 and not 105.
    a->m_nImageShift =
        ClampImageShift(shift, a->m_rcIcon.Width(), a->m_rcVisiblePicture.Width(), natural.width());
    StoreAttachmentChange(*note);
}

void CNotesView::RestoreAttachmentImage(int index)
{
    CNote* note = nullptr;
    CAttachment* a = SelectedAttachment(index, &note);
    if (!a)
        return;
    // Shift and zoom are reset together before the one write, so the file does not hold a state
    // with just one of them restored.
    a->m_nImageShift = 0;
    a->m_dImageZoom = 1.0;
    StoreAttachmentChange(*note);
}

void CNotesView::OpenAttachment(const CAttachment& attachment)
{
    AttachmentActions::Open(attachment, this);
}

void CNotesView::ExtractAttachment(const CAttachment& attachment)
{
    AttachmentActions::Extract(attachment, this);
}

// Reads the note file into a separate list, swaps in this note and writes that list back, so the
// file's other notes come from the file and not from the list on screen. A file that MayRewrite
// turns down is left alone, because writing back a partial read would drop the rest.
bool CNotesView::StoreAttachmentChange(const CNote& note)
{
    const QString path = note.GetFilePath();
    CNoteList file;
    QString error;
    bool stored = false;
    if (!MayRewrite(file.ReadNoteFile(path)))
        error = QString::fromLatin1(kNotReadWhole);
    else if (!file.FindNote(note.m_nId))
        error = QStringLiteral("the note is not in it");
    else
    {
        file.ReplaceNote(note);
        stored = file.WriteNoteFile(path, &error);
    }
    RecalcAndInvalidate(false);
    RecalcAndInvalidate(false);
    // The change stays in the note in memory when storing fails; nothing is rolled back, and the
    // message tells the user so.
    if (!stored)
        Prompts().MessageBox(
            QStringLiteral("The note file\n%1\ncould not be written (%2). The picture's new size "
                           "and place are shown but not saved.")
                .arg(path, error),
            QStringLiteral("Note Not Saved"), PromptButtons::Ok, PromptIcon::Warning);
    return stored;
}

// Adds nothing when the menu was opened on the card itself. m_nMenuAttachment must stay unchanged
// until RunAttachmentCommand has run, since both take the attachment from it.
void CNotesView::BuildAttachmentMenu(QMenu& menu) const
{
    const CNoteList* list = CurrentNotes();
    const CNote* note = list ? list->FindNote(m_nSelectedId) : nullptr;
    const CAttachment* a = note ? note->m_Attachments.GetAt(m_nMenuAttachment) : nullptr;
    if (!a)
        return;
    const auto add = [&menu](const char* text, int id)
    {
        QAction* action = menu.addAction(QString::fromLatin1(text));
        action->setData(id);
        return action;
    };
    if (a->GetType() == CAttachment::TypeImage && a->m_bShowAsImage)
    {
        add("Zoom In", ID_CARD_ZOOM_IN);
        add("Zoom Out", ID_CARD_ZOOM_OUT);
        menu.addSeparator();
        // The same test that ShiftAttachmentImage makes, so the shift items are greyed out when
        // they would have no effect.
        const bool wide = a->m_rcIcon.left < 0;
        for (const auto& [text, id] :
             {std::pair{"Shift Left", ID_CARD_SHIFT_LEFT}, {"Shift Right", ID_CARD_SHIFT_RIGHT}})
        {
            add(text, id)->setEnabled(wide);
        }
        menu.addSeparator();
        add("Restore", ID_CARD_RESTORE);
        menu.addSeparator();
    }
    else
        add("Open Attachment", ID_CARD_OPEN_ATTACHMENT);
    add("Extract Attachment", ID_CARD_EXTRACT_ATTACHMENT);
}

void CNotesView::RunAttachmentCommand(int id)
{
    const int index = m_nMenuAttachment;
    switch (id)
    {
    case ID_CARD_ZOOM_IN:
    case ID_CARD_ZOOM_OUT:
        ZoomAttachmentImage(id == ID_CARD_ZOOM_IN, index);
        break;
    case ID_CARD_SHIFT_LEFT:
        ShiftAttachmentImage(CAttachmentList::HitShiftLeft, index);
        break;
    case ID_CARD_SHIFT_RIGHT:
        ShiftAttachmentImage(CAttachmentList::HitShiftRight, index);
        break;
    case ID_CARD_RESTORE:
        RestoreAttachmentImage(index);
        break;
    case ID_CARD_OPEN_ATTACHMENT:
        // Passes a temporary copy that lives until the call returns, so the argument does not
        // refer to an element of the note's list.
        if (const CAttachment* a = SelectedAttachment(index))
            OpenAttachment(CAttachment(*a));
        break;
    case ID_CARD_EXTRACT_ATTACHMENT:
        if (const CAttachment* a = SelectedAttachment(index))
            ExtractAttachment(CAttachment(*a));
        break;
    default:
        break;
    }
}
