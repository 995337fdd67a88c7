// Note bodies that once brought the RTF reader down: read from their note
// file, their cards are measured and shown like any other.
#include "mainwnd/CardBodyRenderer.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

// Writes four notes with malformed RTF groups to one note file, reads that file into a second list
// and lays out the cards with the real body renderer. Each body is then streamed into its card
// control, whose plain text is compared with the text expected to survive.
TEST(HostileBodyTest, NotesWithBrokenRtfLoadAndShowTheirText)
{
    const struct
    {
        const char* rtf;
        const char* shown;
    } bodies[] = {
        {"{\\rtf1 a\\*\\foo b}\\*\\foo c}", "ab"},
        {"{\\rtf1 a\\*\\foo b\\*\\foo c", "abc"},
        {"{\\rtf1 a\\*\\object b}", "ab"},
        {"{\\rtf1 x{\\b y\\*\\foo z}}\\*\\foo w}", "xy"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("DAY03152006.dat"));
    CNoteList written;
    int id = 0;
    for (const auto& body : bodies)
    {
        CNote note;
        note.m_nId = ++id;
        note.m_strRtf = QString::fromLatin1(body.rtf);
        written.AddNote(note);
    }
    ASSERT_TRUE(written.WriteNoteFile(path));

    CNoteList list;
    ASSERT_EQ(list.ReadNoteFile(path), NoteFileStatus::Ok);
    // The loop below uses the card's position as index into bodies, so a lost note must stop the
    // test here.
    ASSERT_EQ(list.GetCount(), int(std::size(bodies)));
    CCardBodyRenderer renderer;
    CardContext context;
    context.bodies = &renderer;
    CNoteCardStack::LayoutCards(list, CRect(0, 0, 600, 2000), 0, context);
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CNote& note = *list.GetAt(i);
        SCOPED_TRACE(bodies[i].rtf);
        EXPECT_GT(note.m_nCardHeight, 0);
        // Streamed here directly, since a layout fills the control only while the card's text is
        // in view.
        renderer.StreamIn(note, CNoteCard::ShownRtf(note), 1.0, 300);
        ASSERT_NE(note.m_pCardCtrl, nullptr);
        EXPECT_EQ(note.m_pCardCtrl->toPlainText(), QString::fromLatin1(bodies[i].shown));
    }
}
