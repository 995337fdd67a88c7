/*
 * Checks how the import differences dialog compares an archive note with the same note in the
 * database, first through its static functions and then through the built dialog. HeaderText turns
 * two dates into a sentence and Differences turns two notes into rows of a label and two values;
 * these tests need no dialog. The dialog tests build one from two notes, call OnInitDialog and
 * read the result back from its controls. For the highlighting, Marked collects the positions that
 * carry the colour and Range computes the expected ones, so both must leave out paragraph ends in
 * the same way.
 */
#include "panels/ImportDifferencesDlg.h"
#include "common/DarkScheme.h"
#include "common/TestSupport.h"
#include "mainwnd/NoteEditCtrl.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/SourceList.h"
#include "panels/importnote/ImportNoteFixtures.h"
#include "platform/Profile.h"

#include <QLabel>
#include <QSettings>
#include <QTableWidget>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace
{
using ImportNoteFixtures::NoteWith;
using Row = CImportDifferencesDlg::Row;
// Indents the rows under a heading. Labels are compared as whole strings, so the number of blanks
// must equal the dialog's.
const QString kSub = QStringLiteral("         ");

// Chains the levels: each one gets the previous name as its parent, and the first gets the
// unassigned name. For Science, Physics this puts level 0 under the unassigned name and level 1
// under Science; levels past the end of the list stay as they were.
void SetLevels(CNote& note, const QStringList& names)
{
    QString parent = QStringLiteral("<UNASSIGNED>");
    for (int level = 0; level < names.size(); ++level)
    {
        note.m_Categories.SetLevel(CCategoryLevel(level, names[level], parent));
        parent = names[level];
    }
}

CAttachment Titled(const QString& title)
{
    CAttachment a;
    a.m_strTitle = title;
    a.m_strStoredFileName = QStringLiteral("0000009.txt");
    return a;
}

std::string Text(const Row& row)
{
    return (row.label + u'|' + row.importValue + u'|' + row.databaseValue).toStdString();
}

// The positions of the import box whose background is the changed-line colour.
QList<int> Marked(const QTextDocument& document)
{
    // Walks the blocks and, in each, the fragments, which are runs of one format with positions
    // counted from the document's start. A fragment at 23 with 10 characters adds 23 to 32.
    // Fragments hold no paragraph ends.
    QList<int> marked;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().background().color() ==
                ColorFromColorref(CImportDifferencesDlg::kChangedLineColor))
                for (int i = 0; i < fragment.length(); ++i)
                    marked << fragment.position() + i;
        }
    return marked;
}

// The characters of text from from to to, without the paragraph ends (which
// carry the paragraph's format, not the text's).
QList<int> Range(const QString& text, int from, int to)
{
    // The end is exclusive. For four and five on two lines, from 14 to 23, this gives 14 to 17 and
    // 19 to 22, with the line break at 18 left out.
    QList<int> range;
    for (int i = from; i < to; ++i)
        if (text[i] != u'\n')
            range << i;
    return range;
}
} // namespace

TEST(ImportDifferences, HeaderSaysHowMuchNewerOrOlderInWholeUnits)
{
    // The first case lies a day, two hours and three minutes after this, and swapping the dates
    // only changes NEWER to OLDER. A year on makes 365 days, since the leap day of 2020 comes
    // before 1 March. Equal dates or a null database date give no header.
    const OleDate base(2020, 3, 1, 10, 0, 0);
    const struct
    {
        OleDate import;
        OleDate database;
        QString expected;
    } cases[] = {
        {OleDate(2020, 3, 2, 12, 3, 0), base,
         "The import note is 1 days, 2 hours, and 3 minutes NEWER than the same note currently in the "
         "database."},
        {base, OleDate(2020, 3, 2, 12, 3, 0),
         "The import note is 1 days, 2 hours, and 3 minutes OLDER than the same note currently in the "
         "database."},
        // Seconds under a minute count as no minute, however close to one.
        {OleDate(2020, 3, 1, 10, 0, 59), base,
         "The import note is 0 days, 0 hours, and 0 minutes NEWER than the same note currently in the "
         "database."},
        {OleDate(2020, 3, 1, 10, 59, 59), base,
         "The import note is 0 days, 0 hours, and 59 minutes NEWER than the same note currently in the "
         "database."},
        {OleDate(2021, 3, 1, 10, 0, 0), base,
         "The import note is 365 days, 0 hours, and 0 minutes NEWER than the same note currently in the "
         "database."},
        {base, base, ""},
        {base, OleDate::NullDate(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CImportDifferencesDlg::HeaderText(c.import, c.database), c.expected)
            << c.import.Format("%m/%d/%Y %H:%M:%S").toStdString();
}

TEST(ImportDifferences, RowsListEveryDifferingFieldSideBySide)
{
    CAuthorList authors;
    CAuthor stored;
    stored.m_nId = 7;
    stored.m_strFirst = QStringLiteral("Jonas");
    stored.m_strMiddleInitial = QStringLiteral("K");
    stored.m_strLast = QStringLiteral("Berg");
    authors.AddAuthor(stored);
    CSourceList sources;
    CSource known;
    // The database note below names its source by this id alone, so the type, fields and authors
    // on its side of the rows come from this list.
    known.m_nId = 12;
    known.m_nType = SourceBook;
    known.m_strGuidKey = QStringLiteral("{OLD-SOURCE}");
    known.m_Fields.SetAt(0, QStringLiteral("Old Title"));
    known.m_Fields.SetAt(1, QStringLiteral("Old Press"));
    known.m_Fields.SetAt(2, QStringLiteral("1999"));
    known.m_AuthorIds.AddTail(7);
    known.m_AuthorIds.AddTail(99); // unknown: left out
    sources.AddSource(known);

    CNote import = NoteWith("Longer text here", OleDate(2021, 1, 2, 15, 4, 5));
    CNote database = NoteWith("Short", OleDate(2020, 12, 31, 8, 0, 0));
    // One differing level is enough to list all four, with the unchanged first one and the two
    // unassigned ones.
    SetLevels(import, {"Science", "Physics"});
    SetLevels(database, {"Science", "Chemistry"});
    import.m_Source.m_nId = 3;
    import.m_Source.m_nType = SourceJournalArticle;
    import.m_Source.m_strGuidKey = QStringLiteral("{NEW-SOURCE}");
    import.m_Source.m_Fields.SetAt(0, QStringLiteral("New Title"));
    import.m_Source.m_Fields.SetAt(1, QStringLiteral("New Journal"));
    import.m_Source.m_Fields.SetAt(2, QStringLiteral("2021"));
    // The import's authors travel inside its own source, not in the author list. Lund has no
    // middle initial and Holm has one, to cover both forms of the name, A. Lund and P.Q. Holm.
    for (const auto& [first, middle, last] : {std::tuple{"Ada", "", "Lund"}, std::tuple{"Per", "Q", "Holm"}})
    {
        CAuthor a;
        a.m_nId = import.m_Source.m_Authors.GetCount() + 1;
        a.m_strFirst = first;
        a.m_strMiddleInitial = middle;
        a.m_strLast = last;
        import.m_Source.m_Authors.AddAuthor(a);
    }
    database.m_Source.m_nId = 12;
    import.m_strKeyWords = QStringLiteral("alpha, beta");
    database.m_strKeyWords = QStringLiteral("alpha");
    import.m_Attachments.Add(Titled("Map"));
    import.m_Attachments.Add(Titled(""));
    import.m_Attachments.Add(Titled("Photo"));
    // With three files against one, the database cells beside the second and third stay empty,
    // while the file without a title gets a placeholder in its row.
    database.m_Attachments.Add(Titled("Map"));

    const QList<Row> expected = {
        {"Date Last Modified:", "01/02/2021  -  03:04:05 PM", "12/31/2020  -  08:00:00 AM"},
        {"Text Changed:", "16 characters", "5 characters"},
        {"Categories Changed:", "", ""},
        {kSub + "Level 1:", "Science", "Science"},
        {kSub + "Level 2:", "Physics", "Chemistry"},
        {kSub + "Level 3:", "<UNASSIGNED>", "<UNASSIGNED>"},
        {kSub + "Level 4:", "<UNASSIGNED>", "<UNASSIGNED>"},
        {"Source Changed:", "", ""},
        {kSub + "Type:", CSource::GetTypeName(SourceJournalArticle), CSource::GetTypeName(SourceBook)},
        {kSub + "Title:", "New Title", "Old Title"},
        {kSub + "Publication:", "New Journal", "Old Press"},
        {kSub + "Author(s):", "A. Lund,  P.Q. Holm", "J.K. Berg"},
        {kSub + "Date:", "2021", "1999"},
        {"Key Words Changed:", "alpha, beta", "alpha"},
        {"Attached Files:", "3", "1"},
        {"", "Map", "Map"},
        {"", "<UNTITLED>", ""},
        {"", "Photo", ""},
    };
    const QList<Row> rows = CImportDifferencesDlg::Differences(import, database, sources, authors);
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Text(rows[i]), Text(expected[i])) << "row " << i;
}

TEST(ImportDifferences, EqualFieldsAndSwappedCategoryNamesAreNoDifference)
{
    CNote import = NoteWith("Same text", OleDate(2021, 1, 2, 0, 0, 0));
    CNote database = NoteWith("Same text", OleDate(2021, 1, 1, 0, 0, 0));
    SetLevels(import, {"Birds", "Songs"});
    // The same names on other levels, and still no category rows are expected, so the comparison
    // cannot go level by level.
    SetLevels(database, {"Songs", "Birds"});
    // A source the database does not know compares against an empty one.
    database.m_Source.m_nId = 77;
    const QList<Row> rows =
        CImportDifferencesDlg::Differences(import, database, CSourceList(), CAuthorList());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].label, QString("Date Last Modified:"));

    import.m_Source.m_strGuidKey = QStringLiteral("{ONLY-IN-ARCHIVE}");
    const QList<Row> withSource =
        CImportDifferencesDlg::Differences(import, database, CSourceList(), CAuthorList());
    ASSERT_GE(withSource.size(), 2);
    EXPECT_EQ(withSource[1].label, QString("Source Changed:"));
}

class ImportDifferencesDialog : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }
    TestSupport::ScopedDataRoot m_root;
};

TEST_F(ImportDifferencesDialog, OnlyTheChangedLineIsHighlighted)
{
    const QString database = "first line\nsecond line\nthird line\nfourth line";
    const QString import = "first line\nsecond line\nthird LINE\nfourth line";
    CImportDifferencesDlg dlg(NoteWith(import, OleDate(2021, 1, 2, 0, 0, 0)),
                              NoteWith(database, OleDate(2021, 1, 1, 0, 0, 0)));
    dlg.OnInitDialog();
    // The two lines before take 11 and 12 characters with their breaks, so the third starts at 23
    // and its 10 characters run to 32. The whole line is marked, not just the word that changed.
    const int third = int(import.indexOf("third"));
    EXPECT_EQ(Marked(*dlg.ImportText()->document()), Range(import, third, third + 10));
    EXPECT_TRUE(Marked(*dlg.DatabaseText()->document()).isEmpty());
    EXPECT_EQ(dlg.ImportText()->textCursor().position(), 0);
    EXPECT_EQ(
        dlg.Header()->text(),
        QString("The import note is 1 days, 0 hours, and 0 minutes NEWER than the same note currently in "
                "the database."));
}

TEST_F(ImportDifferencesDialog, ImportLinesBeyondTheDatabaseTextAreHighlightedToTheEnd)
{
    const QString import = "one\ntwo\nthree\nfour\nfive";
    CImportDifferencesDlg dlg(NoteWith(import, OleDate(2021, 1, 2, 0, 0, 0)),
                              NoteWith("one\ntwo\nthree", OleDate(2021, 1, 1, 0, 0, 0)));
    dlg.OnInitDialog();
    // Position 14, after 4, 4 and 6 characters. From here on the database has nothing to compare
    // with, so the rest counts as changed.
    const int four = int(import.indexOf("four"));
    EXPECT_EQ(Marked(*dlg.ImportText()->document()), Range(import, four, int(import.size())));

    // The other way round nothing is marked: the database's extra lines are not the import's.
    CImportDifferencesDlg shorter(NoteWith("one\ntwo\nthree", OleDate(2021, 1, 2, 0, 0, 0)),
                                  NoteWith(import, OleDate(2021, 1, 1, 0, 0, 0)));
    shorter.OnInitDialog();
    EXPECT_TRUE(Marked(*shorter.ImportText()->document()).isEmpty());
}

TEST_F(ImportDifferencesDialog, WrappedLinesAreComparedAsTheBoxesShowThem)
{
    // One long paragraph wraps over several display lines; a change in its
    // last words marks only the display line that holds them.
    QString words;
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    const QString import = words.trimmed() + " changed";
    const QString database = words.trimmed() + " original";
    CImportDifferencesDlg dlg(NoteWith(import, OleDate(2021, 1, 2, 0, 0, 0)),
                              NoteWith(database, OleDate(2021, 1, 1, 0, 0, 0)));
    dlg.OnInitDialog();
    const QList<int> marked = Marked(*dlg.ImportText()->document());
    ASSERT_FALSE(marked.isEmpty());
    // Would be 0 if the paragraph were compared as a whole, since the mark would then start at its
    // first word.
    EXPECT_GT(marked.first(), 0);
    EXPECT_EQ(marked.last(), int(import.size()) - 1);
    // Makes sure the text wrapped at all, on which the meaning of the checks above depends.
    EXPECT_GT(dlg.ImportText()->document()->firstBlock().layout()->lineCount(), 2);
}

TEST_F(ImportDifferencesDialog, UnderADarkSchemeBothNotesStayWhitePaper)
{
    const ScopedDarkScheme dark;
    CImportDifferencesDlg dlg(NoteWith("the same words", OleDate(2021, 1, 2, 0, 0, 0)),
                              NoteWith("the same words", OleDate(2021, 1, 1, 0, 0, 0)));
    dlg.OnInitDialog();
    for (CNoteEditCtrl* box : {dlg.ImportText(), dlg.DatabaseText()})
    {
        const QImage page = box->viewport()->grab().toImage();
        // The strip covers the first text line, from 2 pixels right of the caret's left edge to
        // 150 past its right one. cursorRect and the grab both use viewport coordinates, so it can
        // be applied to the image as it is.
        const QRect line = box->cursorRect(QTextCursor(box->document())).adjusted(2, 0, 150, 0);
        EXPECT_EQ(ScopedDarkScheme::Background(page, line), QColor(Qt::white));
        // White paper alone would also pass with white letters on it, so the text must stand out
        // as well.
        EXPECT_GT(ScopedDarkScheme::Contrast(page, line), 7.0);
    }
}

TEST_F(ImportDifferencesDialog, ListColumnsNarrowWhenTheRowsNeedAScrollBar)
{
    CNote import = NoteWith("a", OleDate(2021, 1, 2, 0, 0, 0));
    CNote database = NoteWith("a", OleDate(2021, 1, 1, 0, 0, 0));
    CImportDifferencesDlg few(import, database);
    few.OnInitDialog();
    QTableWidget* list = few.DifferencesList();
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->columnWidth(0), 170);
    // The two value columns share what the label column leaves, each 2 pixels short of half.
    EXPECT_EQ(list->columnWidth(1), (list->width() - 170) / 2 - 2);
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QString("Database Note"));

    for (int i = 0; i < 15; ++i)
        import.m_Attachments.Add(Titled(QStringLiteral("File %1").arg(i)));
    CImportDifferencesDlg many(import, database);
    many.OnInitDialog();
    EXPECT_EQ(many.DifferencesList()->rowCount(), 17);
    // 17 pixels less than the 170 of the short list, the room given up for the scroll bar.
    EXPECT_EQ(many.DifferencesList()->columnWidth(0), 153);
}
