// Printing the card view: what lands on paper is the screen's layout scaled to
// the page, list markers included.
#include "common/PdfWords.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteList.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Prints a laid-out note with a numbered list to a PDF file and reads the words back with their
// boxes, to compare each marker with the first word of its item. Find returns the first word that
// matches exactly, or null; the result points into the list passed in, so that list must outlive
// it.
const PdfWord* Find(const QList<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

TEST(NotesViewPrintTest, ListMarkersPrintAtTheSizeOfTheirLines)
{
    TestSupport::ScopedDataRoot root;
    CNotesApp app;
    // Without categories and sources the card holds just the note's text.
    app.m_nShowCats = 0;
    app.m_nShowSources = 0;
    CNote note;
    note.m_nId = 1;
    note.m_Categories.Reset(true);
    note.m_strPlainText = QStringLiteral("Survey:\nsamples were small\nmethod was open");
    note.m_strRtf =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Survey:\\par"
                       "{\\pntext\\f0 1)\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent300{\\pntxta )}}"
                       "\\fi-300\\li300 samples were small\\par{\\pntext\\f0 2)\\tab}method was open\\par}");
    app.m_CurrentNotes.AddNote(note);
    CNotesView view;
    view.resize(600, 400);
    view.RecalcLayout(false);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("cards.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(view.PrintCards(printer));

    // Kept in a variable because m and w point into it.
    const QList<PdfWord> words = PdfWords(pdf);
    for (const auto& [marker, item] : {std::pair{"1)", "samples"}, std::pair{"2)", "method"}})
    {
        const PdfWord* m = Find(words, QString::fromLatin1(marker));
        const PdfWord* w = Find(words, QString::fromLatin1(item));
        // Stops before a null pointer is read when a marker or an item did not print.
        ASSERT_TRUE(m && w) << marker;
        // As high as the item's text, on its line, left of it and clear of it.
        EXPECT_NEAR(m->box.height(), w->box.height(), 0.2 * w->box.height()) << marker;
        EXPECT_NEAR(m->box.bottom(), w->box.bottom(), 0.2 * w->box.height()) << marker;
        EXPECT_LE(m->box.right(), w->box.left()) << marker;
        // For text 10 high, the marker's height and bottom may differ by up to 2, and it must be
        // narrower than 30.
        EXPECT_LT(m->box.width(), 3 * w->box.height()) << marker;
    }
}
} // namespace
