/*
 * Checks how author names are formatted, singly and as lists, and how the author table looks up,
 * copies, reads and writes its records. The storage tests build bytes with FieldBytes and either
 * feed them in or compare them with what was written. A test that uses the disk creates its
 * ScopedDataRoot first, since the table gets a relative path and the test finds the same file
 * again through root. The last test reuses one table through several loads, so its steps depend on
 * their order.
 */
#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "notesdb/DatStream.h"
#include "notesdb/NoteList.h"
#include "notesdb/sources/SourceFixtures.h"

#include <QDir>
#include <climits>
#include <gtest/gtest.h>

namespace
{
const QString kAuthorsFile = QStringLiteral("Data Files\\Authors.dat");

// Appends one author as stored: id, first name, middle initial, last name and two reserved texts.
// The reserved texts are written even when empty, because the record has a place for both.
void AppendAuthor(FieldBytes& f, int id, const char* first, const char* middle, const char* last,
                  const char* reserved1 = "", const char* reserved2 = "")
{
    f.I(id).S(first).S(middle).S(last).S(reserved1).S(reserved2);
}
} // namespace

TEST(Author, NameForms)
{
    const CAuthor smith = MakeAuthor(1, "John", "Q", "Smith");
    const CAuthor onlyLast = MakeAuthor(2, "", "", "Smith");
    const CAuthor onlyInitial = MakeAuthor(3, "J", "", "");
    const CAuthor noLast = MakeAuthor(4, "John", "Q", "");
    // Initial shortens the first name, so John becomes J.; space sets the gap before the middle
    // initial, so Smith, J. Q. turns into Smith, J.Q.; middle decides whether Q. appears. The
    // author pointers refer to the locals above.
    const struct
    {
        const CAuthor* author;
        int form; // 0 last-first, 1 first-last, 2 first-last spaced
        bool initial, space, middle;
        const char* expected;
    } cases[] = {
        {&smith, 0, true, true, true, "Smith, J. Q."},
        {&smith, 0, false, true, true, "Smith, John Q."},
        {&smith, 0, true, false, true, "Smith, J.Q."},
        {&smith, 0, true, true, false, "Smith, J."},
        {&smith, 1, true, true, true, "J. Q. Smith"},
        {&smith, 1, false, false, true, "JohnQ. Smith"},
        {&smith, 1, false, true, false, "John Smith"},
        {&smith, 2, false, true, true, "John Q. Smith"},
        {&smith, 2, true, false, true, "J.Q. Smith"},
        // The spaced form keeps the space after the first name when no initial follows.
        {&smith, 2, false, true, false, "John  Smith"},
        // Only a last name: its comma stays.
        {&onlyLast, 0, true, true, true, "Smith,"},
        {&onlyInitial, 0, true, true, true, "J."},
        // Without a last name the whole first name is used.
        {&noLast, 0, true, true, true, "John Q."},
        {&noLast, 1, true, true, true, "John Q."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        const QString text = c.form == 0   ? c.author->FormatLastFirst(c.initial, c.space, c.middle)
                             : c.form == 1 ? c.author->FormatFirstLast(c.initial, c.space, c.middle)
                                           : c.author->FormatFirstLastSpaced(c.initial, c.space, c.middle);
        EXPECT_EQ(text, QString(c.expected));
    }
}

TEST(AuthorList, ListForms)
{
    CAuthorList table = SampleAuthors();
    table.AddAuthor(MakeAuthor(4, "J", "", ""));
    enum Form
    {
        FirstInverted,
        Inverted,
        Compact
    };
    // In these rows conjunction 1 joins with and, 2 with &, while 0 and -1 add no word; separator
    // 1 is a comma, 2 a semicolon, 3 a period and 0 leaves just the space. Three ids with limit 2
    // give two names and et al, and limit 0 gives et al alone. Id 99 is unknown, so the list
    // breaks off there with et al even though author 3 exists.
    const struct
    {
        Form form;
        CIdList ids;
        bool space;
        int conjunction, separator, limit;
        const char* expected;
    } cases[] = {
        {FirstInverted, Ids({1, 2, 3}), true, 1, 1, 6, "Smith, J. Q., M. Jones, and A. B. Brown"},
        {FirstInverted, Ids({1, 2, 3}), true, 1, 1, 2, "Smith, J. Q., M. Jones, et al"},
        {FirstInverted, Ids({1}), true, 1, 1, 6, "Smith, J. Q"},
        {Inverted, Ids({1, 2}), true, 2, 1, 6, "Smith, J. Q., & Jones, M"},
        {Compact, Ids({1, 2}), false, 0, 1, 6, "Smith JQ, Jones M"},
        {FirstInverted, Ids({1, 99, 3}), true, 1, 1, 6, "Smith, J. Q., et al"},
        {FirstInverted, Ids({1, 2, 3}), true, 1, 1, 0, "et al"},
        {FirstInverted, Ids({1, 2, 3}), true, 1, 1, 1, "Smith, J. Q., et al"},
        {Inverted, Ids({1, 2}), true, -1, 2, 6, "Smith, J. Q.; Jones, M"},
        {Inverted, Ids({1, 2}), true, -1, 3, 6, "Smith, J. Q.. Jones, M"},
        {Inverted, Ids({1, 2}), true, -1, 0, 6, "Smith, J. Q. Jones, M"},
        // The one-letter first name loses its period only at the very end.
        {Inverted, Ids({4}), true, 1, 1, 6, "J"},
        {Inverted, Ids({4, 2}), true, 1, 1, 6, "J., and Jones, M"},
        {Inverted, Ids({}), true, 1, 1, 6, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        QString text;
        if (c.form == FirstInverted)
            text = table.FormatAuthorsFirstInverted(c.ids, true, c.space, true, c.conjunction, c.separator,
                                                    c.limit);
        else if (c.form == Inverted)
            text =
                table.FormatAuthorsInverted(c.ids, true, c.space, true, c.conjunction, c.separator, c.limit);
        else
            text =
                table.FormatAuthorsCompact(c.ids, true, c.space, true, c.conjunction, c.separator, c.limit);
        EXPECT_EQ(text, QString(c.expected));
    }
}

TEST(AuthorList, LookupsAndChanges)
{
    CAuthorList table;
    EXPECT_EQ(table.GetNextId(), 1);
    CAuthor a = MakeAuthor(3, "John", "Q", "Smith");
    a.m_strReserved1 = QStringLiteral("r");
    table.AddAuthor(a);
    table.AddAuthor(MakeAuthor(17, "Mary", "", "Jones"));
    // The next id is the highest plus one, 17 + 1 = 18; the gap between 3 and 17 is not filled.
    EXPECT_EQ(table.GetNextId(), 18);
    EXPECT_EQ(table.GetMaxId(), 17);
    // The last id there is: the next one does not wrap.
    CAuthorList full = table;
    full.AddAuthor(MakeAuthor(INT_MAX, "Last", "", "One"));
    EXPECT_EQ(full.GetMaxId(), INT_MAX);
    // INT_MAX + 1 would overflow a signed int, so the highest id is returned again.
    EXPECT_EQ(full.GetNextId(), INT_MAX);

    EXPECT_EQ(table.FindMatchingAuthor(a), 3);
    CAuthor other = a;
    other.m_nId = 99; // the id is not compared
    EXPECT_EQ(table.FindMatchingAuthor(other), 3);
    // The reserved text takes part in the match: without its r the author is no longer found.
    other.m_strReserved1.clear();
    EXPECT_EQ(table.FindMatchingAuthor(other), -1);
    other = a;
    // Names are compared with their letter case, so john does not match John.
    other.m_strFirst = QStringLiteral("john");
    EXPECT_EQ(table.FindMatchingAuthor(other), -1);

    // An id already present leaves the table unchanged, even with other names.
    table.AddAuthor(MakeAuthor(3, "Other", "", "Name"));
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.FindById(3)->m_strFirst, QString("John"));
    EXPECT_EQ(table.FindById(4), nullptr);

    const CAuthorList copy = table;
    table.RemoveById(3);
    table.RemoveById(42);
    EXPECT_EQ(table.GetCount(), 1);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetAt(0)->m_strReserved1, QString("r"));
    // Equality holds for the same id despite different names, the reverse of FindMatchingAuthor,
    // which ignores the id.
    EXPECT_TRUE(MakeAuthor(3, "A", "", "B") == MakeAuthor(3, "C", "", "D"));
}

TEST(AuthorList, ReadKeepsDuplicateIds)
{
    FieldBytes f;
    // Read starts at the count; the version number that heads the file is not part of what it
    // takes.
    f.I(2);
    AppendAuthor(f, 4, "First", "", "One");
    AppendAuthor(f, 4, "Second", "", "Two");
    DatStream s;
    s.OpenBytes(f.b);
    CAuthorList table;
    EXPECT_TRUE(table.Read(&s));
    // Unlike AddAuthor, Read lets the second id 4 in, and FindById then returns the earlier
    // record.
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.FindById(4)->m_strFirst, QString("First"));
}

TEST(AuthorList, SavesAuthorsDatByteExact)
{
    TestSupport::ScopedDataRoot root;
    CAuthorList table;
    CAuthor a = MakeAuthor(7, "John", "Q", "Smith");
    // A line break inside a text must be stored and read back unchanged.
    a.m_strReserved2 = QStringLiteral("x\ny");
    table.AddAuthor(a);
    table.AddAuthor(MakeAuthor(8, "Mary", "", "Jones"));
    ASSERT_TRUE(table.SaveFile(kAuthorsFile));

    FieldBytes f;
    // The file is the version as a double, the count, then the records in table order.
    f.D(1.34).I(2);
    AppendAuthor(f, 7, "John", "Q", "Smith", "", "x\ny");
    AppendAuthor(f, 8, "Mary", "", "Jones");
    EXPECT_EQ(TestSupport::ReadAll(root.Path("Data Files/Authors.dat")), f.b);

    CAuthorList back;
    EXPECT_EQ(back.LoadFile(kAuthorsFile), NoteFileStatus::Ok);
    EXPECT_TRUE(back.IsComplete());
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetAt(0)->m_strReserved2, QString("x\ny"));
    EXPECT_EQ(back.GetAt(1)->m_strLast, QString("Jones"));
}

TEST(AuthorList, FilesThatWereNotReadWhole)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Authors.dat");

    // Missing: an empty table that may be written, but is not known to be whole.
    CAuthorList table;
    EXPECT_EQ(table.LoadFile(kAuthorsFile), NoteFileStatus::Missing);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.IsComplete());
    EXPECT_TRUE(table.SaveFile(kAuthorsFile));

    // A count beyond the records: what is there is kept, the table is not whole.
    FieldBytes truncated;
    truncated.D(1.34).I(3);
    AppendAuthor(truncated, 5, "Ida", "", "Brenn");
    ASSERT_TRUE(TestSupport::WriteAll(path, truncated.b));
    EXPECT_EQ(table.LoadFile(kAuthorsFile), NoteFileStatus::Damaged);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_FALSE(table.IsComplete());

    // A newer version is read but never written back.
    FieldBytes newer;
    newer.D(1.35).I(1);
    AppendAuthor(newer, 5, "Ida", "", "Brenn");
    ASSERT_TRUE(TestSupport::WriteAll(path, newer.b));
    EXPECT_EQ(table.LoadFile(kAuthorsFile), NoteFileStatus::NewerVersion);
    EXPECT_FALSE(table.IsComplete());
    // The added author makes the table differ from the file, so the byte comparison below would
    // notice if a save got through.
    table.AddAuthor(MakeAuthor(6, "New", "", "Author"));
    EXPECT_FALSE(table.SaveFile(kAuthorsFile));
    // The refusal to save is carried over by copying, otherwise a copy could overwrite the newer
    // file.
    const CAuthorList copy = table;
    EXPECT_FALSE(copy.SaveFile(kAuthorsFile));
    EXPECT_EQ(TestSupport::ReadAll(path), newer.b);

    // A file that cannot be opened.
    QFile::remove(path);
    // A directory at the file's path exists but cannot be opened as a file. The old file has to go
    // first, or mkpath would fail on it.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(table.LoadFile(kAuthorsFile), NoteFileStatus::Unreadable);
    // The table held two authors before this load, so a failed load empties it and does not keep
    // the old contents.
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.SaveFile(kAuthorsFile));
}
