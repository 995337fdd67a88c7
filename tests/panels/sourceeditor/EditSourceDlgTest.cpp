/*
 * Drives the source editing dialog through its widgets with real clicks and key presses wherever
 * the way of input matters. Each test prepares a CSource, opens the dialog on it and then compares
 * up to four places: the dialog's working copy, the source in the preview, the caller's source and
 * the files on disk. Edits reach the working copy and the preview at once but the caller's source
 * only on Save, while author changes go to the authors file immediately. Answers to message boxes
 * have to be queued before the click that opens the box.
 */
#include "panels/EditSourceDlg.h"

#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "notesdb/sources/SourceFixtures.h"
#include "panels/DatePickerCtrl.h"
#include "panels/DragListCtrl.h"
#include "panels/SourcePreviewWnd.h"
#include "platform/Profile.h"
#include "platform/Settings.h"
#include "widgets/Orv3StageButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace
{
// Both paths are relative to the data root. They go to the list classes as they are, and a test
// that reads raw bytes first turns them into full paths.
const QString kAuthorsFile = QStringLiteral("Data Files/Authors.dat");
const QString kSourcesFile = QStringLiteral("Data Files/Sources.dat");

// The key comes from the last two digits of the id, padded to two places: 1200 gives "00" and 1017
// gives "17". Calling this again with the same id therefore yields the same key, which the tests
// use to see whether Save replaced it. Ids with equal last digits share a key.
CSource Stored(int id, int type, const QString& title, const QString& publication = QString())
{
    CSource s;
    s.m_nId = id;
    s.m_nType = type;
    s.m_nStyle = StyleGenericByTitle;
    s.m_strGuidKey =
        QStringLiteral("{00000000-0000-0000-0000-0000000000%1}").arg(id % 100, 2, 10, QChar('0'));
    s.m_Fields.SetAt(FieldTitle, title);
    s.m_Fields.SetAt(FieldPublication, publication);
    return s;
}

// Reads the first column from top to bottom, so a comparison also checks the order of the rows.
QStringList Rows(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0);
    return rows;
}

class EditSource : public ::testing::Test
{
protected:
    // The profile is emptied before the app exists, so no setting from an earlier test can reach
    // it. The counter stands at 10 although only ids 1 to 4 are used: the next author added gets
    // 11, and 5 to 10 stay free for a test that fills them itself.
    void SetUp() override
    {
        Profile::Open()->clear();
        m_app = std::make_unique<CNotesApp>();
        m_app->m_nMaxAuthorID = 10;
        for (const CAuthor& a : {MakeAuthor(1, "Mary", "J", "Smith"), MakeAuthor(2, "Tom", "", "Adams"),
                                 MakeAuthor(3, "Li", "", "Chen"), MakeAuthor(4, "Ann", "B", "Baker")})
            m_app->m_Authors.AddAuthor(a);
    }
    // The dialog works on the app's author table, so it goes first. The profile is cleared last,
    // which also removes settings written during the test.
    void TearDown() override
    {
        m_dialog.reset();
        m_app.reset();
        Profile::Open()->clear();
    }

    // Opening again destroys the previous dialog, so widget pointers and working copy references
    // taken from it are no longer valid. The wait matters because the clicks rely on row positions
    // and focus in a window that is really shown. The source must still exist when Save writes to
    // it.
    CEditSourceDlg& Open(CSource* source)
    {
        m_dialog = std::make_unique<CEditSourceDlg>(nullptr, source);
        m_dialog->OnInitDialog();
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        return *m_dialog;
    }
    CEditSourceDlg& Dlg() { return *m_dialog; }
    const CSource& Working() { return m_dialog->WorkingSource(); }

    // Finds the entry by its stored value and not by its caption. A value that is not offered ends
    // the helper before anything is chosen.
    void Choose(QComboBox* combo, int value)
    {
        const int index = combo->findData(value);
        ASSERT_GE(index, 0) << value;
        combo->setCurrentIndex(index);
        // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit combo->activated(index);
    }
    // Ctrl+A selects the old content, so the first key replaces it. The text arrives one key at a
    // time, and the dialog handles each intermediate value as it would with a user.
    void Type(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    // Searches by field number, so tests do not depend on the position of a row. The result is
    // null when no row has that field.
    QLineEdit* FieldEdit(int field)
    {
        for (const auto& row : Dlg().FieldRows())
            if (row.field == field)
                return row.edit;
        return nullptr;
    }
    // Expects exactly one row with this text. Without a match the expectation fails and the result
    // is null.
    QTreeWidgetItem* Row(QTreeWidget* list, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    // The click comes first, as in a user's double click, so the row is already selected. Events
    // go to the viewport because visualItemRect gives positions in its coordinates.
    void DoubleClick(QTreeWidget* list, const QString& text)
    {
        QTreeWidgetItem* row = Row(list, text);
        const QPoint at = list->visualItemRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Uses a real click and not a selection set from code, so the dialog's reaction to a press in
    // the list runs too.
    void Select(QTreeWidget* list, const QString& text)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(Row(list, text)).center());
    }
    // Sets all three boxes as given, blanks included, so tests can see what the dialog itself
    // trims.
    void SetNames(const QString& first, const QString& middle, const QString& last)
    {
        Dlg().FirstEdit()->setText(first);
        Dlg().MiddleEdit()->setText(middle);
        Dlg().LastEdit()->setText(last);
    }
    // Loads the file into a new list each time, so the tests see what was written and not what the
    // app holds in memory. The callers use the list as a temporary and finish with anything found
    // in it within the same statement.
    CAuthorList StoredAuthors()
    {
        CAuthorList authors;
        EXPECT_EQ(authors.LoadFile(kAuthorsFile), NoteFileStatus::Ok);
        return authors;
    }

    // Members are destroyed in reverse order, so the data root outlives the app and the dialog
    // that use files in it.
    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    std::unique_ptr<CNotesApp> m_app;
    std::unique_ptr<CEditSourceDlg> m_dialog;
};
} // namespace

TEST_F(EditSource, EachTypeShowsItsFieldsWithTheirCaptions)
{
    // Rows in the order fields 3, 4, 5, 6, 7, 8; empty: the row is disabled.
    const struct
    {
        int type;
        const char* publication;
        QStringList rows;
    } cases[] = {
        {SourceBook,
         "Publication/Publisher:",
         {"Vol./No.:", "Page #s:", "Edition/Series:", "City Published:", "Chapter:", "Editors:"}},
        {SourceJournalArticle,
         "Publication/Publisher:",
         {"Vol./No.:", "Page #s:", "Date Accessed:", "", "URL:", ""}},
        {SourcePeriodical, "Publication/Publisher:", {"Section:", "Page #s:", "", "", "", ""}},
        {SourceOnline, "Publication/Publisher:", {"Vol./No.:", "Date Accessed:", "", "", "URL:", ""}},
        {SourceThesis,
         "Publication/Publisher:",
         {"", "Page #s:", "", "City Published:", "School:", "Degree:"}},
        {SourceMultimedia, "Publication/Publisher:", {"", "Medium:", "", "City Published:", "Series:", ""}},
        {SourceLectureSpeech, "Organization:", {"", "", "", "City/State:", "Event:", "Place:"}},
    };
    // Each slot holds its own number, "value 3" to "value 8", so a value shown in the wrong row is
    // noticed.
    CSource source = Stored(1200, SourceBook, "Rivers");
    for (int field = FieldSlot3; field <= FieldSlot8; ++field)
        source.m_Fields.SetAt(field, QStringLiteral("value %1").arg(field));
    Open(&source);
    const QList<int> fields = {3, 4, 5, 6, 7, 8};
    // One dialog passes through all the types in turn, so a value hidden by one type has to
    // survive until a later type shows it again.
    for (const auto& c : cases)
    {
        Choose(Dlg().TypeCombo(), c.type);
        EXPECT_EQ(Dlg().PublicationLabel()->text(), QString(c.publication)) << c.type;
        for (int i = 0; i < 6; ++i)
        {
            const auto& row = Dlg().FieldRows()[i];
            // The captions are matched by position, so the test stops here if the rows are not in
            // the expected field order.
            ASSERT_EQ(row.field, fields[i]);
            const bool used = !c.rows[i].isEmpty();
            EXPECT_EQ(row.label->isEnabled(), used) << c.type << " field " << row.field;
            EXPECT_EQ(row.edit->isEnabled(), used) << c.type << " field " << row.field;
            if (used)
            {
                EXPECT_EQ(row.label->text(), c.rows[i]) << c.type;
                EXPECT_EQ(row.edit->text(), QStringLiteral("value %1").arg(row.field)) << c.type;
            }
            else
                EXPECT_TRUE(row.edit->text().isEmpty()) << c.type << " field " << row.field;
        }
        // Book and thesis force the box on and lock it. Leaving them has to undo both: after
        // Thesis, the Multimedia case expects the box unchecked and free again.
        const bool forced = c.type == SourceBook || c.type == SourceThesis;
        EXPECT_EQ(Dlg().YearOnlyCheck()->isChecked(), forced) << c.type;
        EXPECT_EQ(Dlg().YearOnlyCheck()->isEnabled(), !forced) << c.type;
    }
    // Every hidden field kept its value in the working copy.
    for (int field = FieldSlot3; field <= FieldSlot8; ++field)
        EXPECT_EQ(Working().m_Fields.GetAt(field), QStringLiteral("value %1").arg(field));
}

TEST_F(EditSource, SwitchingTypesShowsHiddenFieldsAgainAndSaveEmptiesUnusedOnes)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    // A book uses slots 6, 7 and 8. A journal article uses only slot 7 of these, there as its URL,
    // so the three values show both outcomes.
    source.m_Fields.SetAt(FieldSlot6, "Boston");
    source.m_Fields.SetAt(FieldSlot8, "J. Editor");
    source.m_Fields.SetAt(FieldSlot7, "Ch. 2");
    Open(&source);
    Choose(Dlg().TypeCombo(), SourceJournalArticle);
    EXPECT_TRUE(FieldEdit(FieldSlot6)->text().isEmpty());
    Choose(Dlg().TypeCombo(), SourceBook);
    EXPECT_EQ(FieldEdit(FieldSlot6)->text(), QString("Boston"));
    EXPECT_EQ(FieldEdit(FieldSlot8)->text(), QString("J. Editor"));

    // The hidden values are still in the working copy at this point; saving as a journal article
    // is what drops them.
    Choose(Dlg().TypeCombo(), SourceJournalArticle);
    Dlg().SaveButton()->click();
    EXPECT_EQ(Dlg().result(), int(IDOK));
    EXPECT_EQ(source.m_nType, int(SourceJournalArticle));
    EXPECT_TRUE(source.m_Fields.GetAt(FieldSlot6).isEmpty());
    EXPECT_TRUE(source.m_Fields.GetAt(FieldSlot8).isEmpty());
    // Slot 7 is in use for both types, so its text passes unchanged from the chapter to the URL.
    EXPECT_EQ(source.m_Fields.GetAt(FieldSlot7), QString("Ch. 2"));
}

TEST_F(EditSource, YearOnlyStaysCheckedAndDisabledForBookAndThesis)
{
    for (int type : {SourceBook, SourceThesis})
    {
        CSource source = Stored(1200, type, "Rivers");
        // The record itself says no, so a checked box can only come from the type.
        source.m_nYearOnly = 0;
        Open(&source);
        QCheckBox* yearOnly = Dlg().YearOnlyCheck();
        EXPECT_TRUE(yearOnly->isChecked());
        EXPECT_FALSE(yearOnly->isEnabled());
        // Giving the source a date does not free the box.
        QTest::mouseClick(Dlg().DatePicker()->CheckBox(), Qt::LeftButton);
        ASSERT_TRUE(Dlg().DatePicker()->HasDate());
        EXPECT_TRUE(Working().m_bDateValid);
        EXPECT_TRUE(yearOnly->isChecked()) << type;
        EXPECT_FALSE(yearOnly->isEnabled()) << type;
        // The forced state is also written to the working copy, over the 0 the record came with.
        EXPECT_EQ(Working().m_nYearOnly, 1);
        EXPECT_EQ(Dlg().DatePicker()->Format(), QString("  yyyy"));
    }
}

TEST_F(EditSource, DateAndYearOnlyOfAStoredJournalArticle)
{
    CSource source = Stored(1200, SourceJournalArticle, "Tides");
    source.m_bDateValid = true;
    source.m_nYearOnly = 1;
    // The time of day is set as well, so the comparison below covers the whole value and not only
    // the date shown.
    source.m_Date = OleDate(1998, 4, 7, 10, 30, 5);
    Open(&source);
    QCheckBox* yearOnly = Dlg().YearOnlyCheck();
    EXPECT_TRUE(yearOnly->isChecked());
    EXPECT_TRUE(yearOnly->isEnabled());
    EXPECT_TRUE(Dlg().DatePicker()->HasDate());
    EXPECT_EQ(Working().m_Date, source.m_Date);
    EXPECT_EQ(Dlg().DatePicker()->Format(), QString("  yyyy"));

    // Unchecking shows the whole date and cites it.
    QTest::mouseClick(yearOnly, Qt::LeftButton);
    // The click changes the stored flag and the display format together, while the date behind
    // them stays the same.
    EXPECT_EQ(Working().m_nYearOnly, 0);
    EXPECT_EQ(Dlg().DatePicker()->Format(), QString(" M/dd/yyyy"));
    EXPECT_EQ(Dlg().DatePicker()->Edit()->text(), QString(" 4/07/1998"));

    // A new day in the picker becomes the source's date.
    Dlg().DatePicker()->Edit()->setDate(QDate(2001, 2, 3));
    EXPECT_EQ(Working().m_Date.GetYear(), 2001);
    EXPECT_EQ(Working().m_Date.GetDay(), 3);

    // Clearing the picker's box: no date, the box disabled, the stored date kept.
    const OleDate before = Working().m_Date;
    QTest::mouseClick(Dlg().DatePicker()->CheckBox(), Qt::LeftButton);
    EXPECT_FALSE(Working().m_bDateValid);
    EXPECT_FALSE(yearOnly->isEnabled());
    EXPECT_EQ(Working().m_Date, before);
}

// A field is selected as a date picker selects it (a click on it, or Ctrl+A
// over the whole box) and typed over with real key presses.
TEST_F(EditSource, TypingOverASelectedYearReplacesIt)
{
    enum class Selecting
    {
        ClickOnYear,
        SelectAll
    };
    // The stored date is 4/07/1998. Typing over the year keeps month and day, so "1875" gives
    // 4/07/1875. With the whole date selected, "11231999" fills the month with 11, the day with 23
    // and the year with 1999.
    const struct
    {
        bool yearOnly;
        Selecting selecting;
        const char* typed;
        QDate date;
    } cases[] = {
        {true, Selecting::SelectAll, "2001", QDate(2001, 4, 7)},
        {true, Selecting::ClickOnYear, "1875", QDate(1875, 4, 7)},
        {false, Selecting::ClickOnYear, "2010", QDate(2010, 4, 7)},
        // Each field passes to the next once full, as in a date picker.
        {false, Selecting::SelectAll, "11231999", QDate(1999, 11, 23)},
    };
    for (const auto& c : cases)
    {
        CSource source = Stored(1200, SourceJournalArticle, "Tides");
        source.m_bDateValid = true;
        source.m_nYearOnly = c.yearOnly ? 1 : 0;
        source.m_Date = OleDate(1998, 4, 7, 10, 30, 5);
        Open(&source);
        QDateTimeEdit* box = Dlg().DatePicker()->Edit();
        // The click below has to land on a certain character, and only the line edit inside the
        // date box can map points to characters.
        auto* text = box->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        box->setFocus();
        if (c.selecting == Selecting::SelectAll)
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else
        {
            // A point inside the year's digits.
            const int inYear = int(text->text().indexOf(QLatin1String("1998"))) + 2;
            // In " 4/07/1998" the year starts at index 6, so the target is cursor position 8, in
            // the middle of its digits. In the year only text "  1998" it starts at 2 and the
            // target is 4.
            QPoint at(0, text->height() / 2);
            // Moves right one pixel at a time until the cursor position is reached, so the test
            // needs no knowledge of the font. The width check ends the loop if the position is
            // never found.
            while (at.x() < text->width() && text->cursorPositionAt(at) < inYear)
                at.rx()++;
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, at);
            // A single click has to select all four digits; otherwise the typed ones would be
            // inserted among them.
            EXPECT_EQ(text->selectedText(), QString("1998"));
        }
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        const std::string label = std::string(c.typed) + (c.yearOnly ? " year only" : " whole date");
        EXPECT_EQ(box->date(), c.date) << label;
        // The picker edits only the date, so the stored time 10:30:05 must still be there.
        EXPECT_EQ(Working().m_Date, OleDate(c.date.year(), c.date.month(), c.date.day(), 10, 30, 5)) << label;
        EXPECT_TRUE(Working().m_bDateValid) << label;
    }
}

TEST_F(EditSource, IndentAndEtAlAreKeptInTheirRanges)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    Open(&source);
    // The table holds pointers to widgets of the dialog just opened, so it must be built after
    // Open. The member pointer lets one loop check two different fields of the source.
    const struct
    {
        QSpinBox* edit;
        QString typed;
        int shown;
        int CSource::*member;
    } cases[] = {
        {Dlg().IndentEdit(), "12", 10, &CSource::m_nIndent},
        {Dlg().IndentEdit(), "7", 7, &CSource::m_nIndent},
        {Dlg().EtAlEdit(), "0", 1, &CSource::m_nEtAlLimit},
        {Dlg().EtAlEdit(), "40", 15, &CSource::m_nEtAlLimit},
        {Dlg().EtAlEdit(), "3", 3, &CSource::m_nEtAlLimit},
    };
    for (const auto& c : cases)
    {
        Type(c.edit, c.typed);
        // Out of range numbers go to the nearest limit: 12 becomes 10, 0 becomes 1 and 40 becomes
        // 15. A plain QSpinBox with a maximum of 10 would refuse the second digit of 12 and stay
        // at 1.
        EXPECT_EQ(c.edit->value(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(c.edit->text(), QString::number(c.shown));
        EXPECT_EQ(Working().*c.member, c.shown) << c.typed.toStdString();
        EXPECT_EQ(Dlg().Preview()->Source().*c.member, c.shown);
    }
}

TEST_F(EditSource, MlaTitlesLoseDoubledQuotes)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    Open(&source);
    // Has blanks at both ends and doubled quotes, so trimming and quote handling can be told
    // apart.
    const QString typed = QStringLiteral("  On \"\"Rivers\"\"  ");
    Choose(Dlg().StyleCombo(), StyleApa);
    Type(Dlg().TitleEdit(), typed);
    // In APA style only the outer blanks go and the doubled quotes stay.
    EXPECT_EQ(Working().m_Fields.GetAt(FieldTitle), QString("On \"\"Rivers\"\""));
    Choose(Dlg().StyleCombo(), StyleMla);
    // Changing the style alone converts the title again, without another key press: each doubled
    // quote becomes a single one.
    EXPECT_EQ(Working().m_Fields.GetAt(FieldTitle), QString("On \"Rivers\""));
    EXPECT_EQ(Dlg().TitleEdit()->text(), typed);
    // The chosen style is also kept in the app, where the next new source takes its default from.
    EXPECT_EQ(m_app->m_nSourceFormat, int(StyleMla));
}

TEST_F(EditSource, ANewSourceGetsTheNextIdAKeyAndTheDefaultStyle)
{
    // Must be set before Open, as the dialog gives a new source its style while it is being set
    // up.
    m_app->m_nSourceFormat = StyleApa;
    {
        CSource fresh;
        Open(&fresh);
        // No sources file exists yet, so numbering begins at 1001.
        EXPECT_EQ(Working().m_nId, 1001);
        EXPECT_FALSE(Working().m_strGuidKey.isEmpty());
        EXPECT_EQ(Working().m_nStyle, int(StyleApa));
        EXPECT_EQ(Dlg().StyleCombo()->currentData().toInt(), int(StyleApa));
        EXPECT_FALSE(Dlg().DatePicker()->HasDate());
        EXPECT_EQ(fresh.m_nId, -1); // untouched until Save
    }
    CSourceList stored;
    // The highest id is added first, so neither the last source nor the number of sources would
    // lead to the expected 1501.
    stored.AddSource(Stored(1500, SourceBook, "Rivers"));
    stored.AddSource(Stored(1200, SourceBook, "Lakes"));
    ASSERT_TRUE(stored.SaveFile(kSourcesFile, m_app->m_Authors));
    CSource fresh;
    Open(&fresh);
    EXPECT_EQ(Working().m_nId, 1501);

    // An existing source keeps its id, key and style.
    CSource existing = Stored(1200, SourceBook, "Lakes");
    // Differs from the app's default, APA, so the check below shows that the default does not
    // replace a stored style.
    existing.m_nStyle = StyleOxford;
    Open(&existing);
    EXPECT_EQ(Working().m_nId, 1200);
    EXPECT_EQ(Working().m_strGuidKey, existing.m_strGuidKey);
    EXPECT_EQ(Dlg().StyleCombo()->currentData().toInt(), int(StyleOxford));
    EXPECT_EQ(Dlg().TitleEdit()->text(), QString("Lakes"));
}

TEST_F(EditSource, ANewSourceTakesAnIdAboveEverySourceIdTheNotesHold)
{
    // Sources.dat lost source 1017, which a note still carries.
    CSourceList stored;
    stored.AddSource(Stored(1003, SourceBook, "Rivers"));
    ASSERT_TRUE(stored.SaveFile(kSourcesFile, m_app->m_Authors));
    // The note carries a full copy of its source, so id 1017 is still in use although the sources
    // file does not list it.
    CNote note;
    note.m_nId = 7;
    note.m_strPlainText = QStringLiteral("a note of a lost source");
    note.m_Source = Stored(1017, SourceBook, "Lost");
    CNoteList file;
    file.AddNote(note);
    ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
    // Reads the note file just written; without this the app would not know of id 1017.
    m_app->LoadAllData();
    // Note 7 is listed as one whose source is missing from the sources file.
    EXPECT_EQ(m_app->m_NoSourceNoteIds.Ids(), QList<CIdList::Id>{7});

    CSource fresh;
    Open(&fresh);
    // The highest id in the sources file is 1003, which alone would give 1004. The note's 1017
    // raises the result to 1018.
    EXPECT_EQ(Working().m_nId, 1018);
}

TEST_F(EditSource, WhenNoIdIsLeftNoSourceOrAuthorIsAdded)
{
    CSourceList stored;
    // No int is greater than INT_MAX, so the next id cannot be formed by adding one.
    stored.AddSource(Stored(INT_MAX, SourceBook, "The Last"));
    ASSERT_TRUE(stored.SaveFile(kSourcesFile, m_app->m_Authors));
    CSource fresh;
    Open(&fresh);
    Type(Dlg().TitleEdit(), "One Too Many");
    m_prompts.AnswerBox(IDOK);
    Dlg().SaveButton()->click();
    EXPECT_EQ(m_prompts.calls.last().caption, QString("Source Not Added"));
    EXPECT_TRUE(m_prompts.calls.last().text.startsWith("Every source number"));
    // The refusal leaves the dialog open, so the typed text is not lost.
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(fresh.m_nId, -1);
    EXPECT_TRUE(fresh.m_Fields.GetAt(FieldTitle).isEmpty());

    // An author at the last id with the counter there too.
    m_app->m_Authors.AddAuthor(MakeAuthor(INT_MAX, "Zed", "", "Last"));
    m_app->m_nMaxAuthorID = INT_MAX;
    ASSERT_TRUE(m_app->m_Authors.SaveFile(kAuthorsFile));
    // The bytes are taken after the save above, so the comparison at the end shows whether the
    // refused author touched the file.
    const QByteArray authorsBefore = TestSupport::ReadAll(m_app->GetFullPath(kAuthorsFile));
    SetNames("Ada", "", "Lovelace");
    m_prompts.AnswerBox(IDOK);
    Dlg().AddButton()->click();
    EXPECT_EQ(m_prompts.calls.last().caption, QString("Author Not Added"));
    EXPECT_EQ(m_app->m_nMaxAuthorID, INT_MAX);
    // The four authors of the fixture and the one added here; Ada Lovelace is not among them.
    EXPECT_EQ(m_app->m_Authors.GetCount(), 5);
    EXPECT_EQ(TestSupport::ReadAll(m_app->GetFullPath(kAuthorsFile)), authorsBefore);
}

TEST_F(EditSource, PublicationsOfTheStoredSources)
{
    CSourceList stored;
    stored.AddSource(Stored(1001, SourceBook, "A", "Nature"));
    stored.AddSource(Stored(1002, SourceBook, "B", "acm Press"));
    stored.AddSource(Stored(1003, SourceBook, "C", "NATURE"));
    stored.AddSource(Stored(1004, SourceBook, "D", "Nature Reviews"));
    ASSERT_TRUE(stored.SaveFile(kSourcesFile, m_app->m_Authors));
    // "Nature" and "NATURE" fold into one entry, so the list has three: acm Press, Nature, Nature
    // Reviews. An index of -1 means that no entry is chosen, and the box then shows the source's
    // own text.
    const struct
    {
        QString publication;
        int index;
        QString shown;
    } cases[] = {
        {"Nature", 1, "Nature"},
        {"", -1, ""},
        // No entry begins with it: the source keeps what it has.
        {"Local Press", -1, "Local Press"},
    };
    for (const auto& c : cases)
    {
        CSource source = Stored(1001, SourceBook, "A", c.publication);
        Open(&source);
        QComboBox* combo = Dlg().PublicationCombo();
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        EXPECT_EQ(entries, QStringList({"acm Press", "Nature", "Nature Reviews"}));
        EXPECT_EQ(combo->currentIndex(), c.index) << c.publication.toStdString();
        EXPECT_EQ(combo->currentText(), c.shown);
        // Filling the box must not change the source, even when its publication is not among the
        // entries.
        EXPECT_EQ(Working().m_Fields.GetAt(FieldPublication), c.publication);
    }
    // Choosing an entry and typing both store the publication.
    QComboBox* combo = Dlg().PublicationCombo();
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(Working().m_Fields.GetAt(FieldPublication), QString("acm Press"));
    // The blanks at both ends are trimmed in the working copy.
    Type(combo->lineEdit(), " Sea Books ");
    EXPECT_EQ(Working().m_Fields.GetAt(FieldPublication), QString("Sea Books"));
}

TEST_F(EditSource, AuthorListsAndDoubleClicks)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    // 99 is unknown to the table: not shown, but kept.
    source.m_AuthorIds = Ids({3, 99, 1});
    Open(&source);
    // The available list has the authors the source does not use, sorted by last name. The source
    // list keeps the source's own order, so Chen (3) comes before Smith (1).
    EXPECT_EQ(Rows(Dlg().AvailableList()), QStringList({"Adams, Tom", "Baker, Ann B."}));
    EXPECT_EQ(Rows(Dlg().SourceAuthorList()), QStringList({"Chen, Li", "Smith, Mary J."}));
    EXPECT_EQ(Dlg().AvailableList()->headerItem()->text(0), QString("Available Authors:"));
    EXPECT_EQ(Dlg().SourceAuthorList()->headerItem()->text(0), QString("Source Authors:"));
    EXPECT_FALSE(Dlg().UpdateButton()->isEnabled());
    EXPECT_FALSE(Dlg().DeleteButton()->isEnabled());

    // Selecting an available author shows its names.
    Select(Dlg().AvailableList(), "Baker, Ann B.");
    EXPECT_EQ(Dlg().FirstEdit()->text(), QString("Ann"));
    EXPECT_EQ(Dlg().MiddleEdit()->text(), QString("B"));
    EXPECT_EQ(Dlg().LastEdit()->text(), QString("Baker"));
    EXPECT_TRUE(Dlg().UpdateButton()->isEnabled());

    DoubleClick(Dlg().AvailableList(), "Baker, Ann B.");
    EXPECT_EQ(Rows(Dlg().SourceAuthorList()), QStringList({"Chen, Li", "Smith, Mary J.", "Baker, Ann B."}));
    // The new author goes to the end, and the unknown 99 keeps its place between 3 and 1.
    EXPECT_EQ(IdsOf(Working().m_AuthorIds), QList<int>({3, 99, 1, 4}));
    EXPECT_EQ(IdsOf(Dlg().Preview()->Source().m_AuthorIds).mid(0, 1), QList<int>({3}));

    // A press in the source list clears the available selection and the names.
    Select(Dlg().SourceAuthorList(), "Chen, Li");
    EXPECT_TRUE(Dlg().AvailableList()->selectedItems().isEmpty());
    EXPECT_TRUE(Dlg().FirstEdit()->text().isEmpty());

    DoubleClick(Dlg().SourceAuthorList(), "Chen, Li");
    EXPECT_EQ(Rows(Dlg().AvailableList()), QStringList({"Adams, Tom", "Chen, Li"}));
    // An author taken off the source returns to its sorted place, is selected there and has its
    // names shown, ready to be edited.
    EXPECT_EQ(Dlg().AvailableList()->selectedItems().value(0), Row(Dlg().AvailableList(), "Chen, Li"));
    EXPECT_EQ(Dlg().LastEdit()->text(), QString("Chen"));
    // Only Chen's id is gone; 99 is still kept although no row shows it.
    EXPECT_EQ(IdsOf(Working().m_AuthorIds), QList<int>({99, 1, 4}));
}

TEST_F(EditSource, DraggingReordersTheSourceAuthors)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    // 99 is unknown to the table: the first drag drops it with the rows.
    source.m_AuthorIds = Ids({1, 2, 99, 3, 4});
    Open(&source);
    CDragListCtrl* list = Dlg().SourceAuthorList();
    QList<QList<int>> steps;
    QObject::connect(list, &CDragListCtrl::itemMoved, list,
                     [&](quint32 data, int id)
                     {
                         EXPECT_EQ(id, int(CEditSourceDlg::IDC_SOURCE_AUTHORS));
                         EXPECT_EQ(data, 3u);
                         // Records the order at the time of each signal, which shows that the
                         // working copy follows during the drag and not only on release.
                         steps << IdsOf(Working().m_AuthorIds);
                     });
    const auto centre = [list](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };
    const auto moveTo = [list](const QPoint& at)
    {
        // The event is built by hand so that it reports the left button as held, which makes it
        // part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    };
    // The third author to the top, passing the second row.
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
    // A small move within the pressed row is enough to start the drag, before any other row is
    // reached.
    moveTo(centre(2) + QPoint(12, 1));
    EXPECT_TRUE(list->IsDragging());
    moveTo(centre(1));
    moveTo(centre(0));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
    EXPECT_FALSE(list->IsDragging());
    ASSERT_GE(steps.size(), 3);
    // On the way up, author 3 first changes places with author 2, giving 1, 3, 2, 4, and then with
    // author 1.
    EXPECT_TRUE(steps.contains(QList<int>({1, 3, 2, 4})));
    EXPECT_EQ(steps.last(), QList<int>({3, 1, 2, 4}));
    EXPECT_EQ(Rows(list), QStringList({"Chen, Li", "Smith, Mary J.", "Adams, Tom", "Baker, Ann B."}));
    EXPECT_EQ(list->selectedItems().value(0), list->topLevelItem(0));
    EXPECT_EQ(IdsOf(Dlg().Preview()->Source().m_AuthorIds), QList<int>({3, 1, 2, 4}));

    // A quick move over several rows shifts the rows between, as a slow one does.
    steps.clear();
    QObject::disconnect(list, &CDragListCtrl::itemMoved, list, nullptr);
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
    moveTo(centre(0) + QPoint(12, 1));
    // Goes from the first row to the last in one event. Authors 1, 2 and 4 each move up one place,
    // so 3, 1, 2, 4 becomes 1, 2, 4, 3.
    moveTo(centre(3));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre(3));
    EXPECT_EQ(IdsOf(Working().m_AuthorIds), QList<int>({1, 2, 4, 3}));

    Dlg().SaveButton()->click();
    EXPECT_EQ(IdsOf(source.m_AuthorIds), QList<int>({1, 2, 4, 3}));
}

TEST_F(EditSource, AuthorButtonsRewriteTheAuthorsFileAtOnce)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    Open(&source);
    // Add New: a fresh id from the counter, the settings and the file written.
    SetNames(" Ada ", "", "Lovelace ");
    // The counter goes from 10 to 11, the new author takes that number, and both the settings and
    // the authors file are written at once.
    Dlg().AddButton()->click();
    EXPECT_EQ(m_app->m_nMaxAuthorID, 11);
    EXPECT_EQ(CSettings::Read(CSettings::MaxAuthorID), 11);
    ASSERT_NE(StoredAuthors().FindById(11), nullptr);
    EXPECT_EQ(StoredAuthors().FindById(11)->m_strFirst, QString("Ada"));
    EXPECT_EQ(Dlg().AvailableList()->selectedItems().value(0)->text(0), QString("Lovelace, Ada"));
    // Adding an author puts it in the table and selects it there but does not make it an author of
    // this source.
    EXPECT_FALSE(Working().m_AuthorIds.Contains(11));

    // Without a first or last name Add New and Update do nothing.
    SetNames("", "Q", " ");
    Dlg().AddButton()->click();
    Dlg().UpdateButton()->click();
    // A middle name alone does not count, and the blank last name trims to nothing. The count
    // stays at the four first authors and Ada.
    EXPECT_EQ(StoredAuthors().GetCount(), 5);

    // Update renames and re-sorts the row.
    SetNames("Ada", "K", "Byron");
    // Applies to the author selected in the available list, which is still Ada, number 11, from
    // the add above.
    Dlg().UpdateButton()->click();
    EXPECT_EQ(StoredAuthors().FindById(11)->m_strLast, QString("Byron"));
    EXPECT_EQ(Rows(Dlg().AvailableList()),
              QStringList({"Adams, Tom", "Baker, Ann B.", "Byron, Ada K.", "Chen, Li", "Smith, Mary J."}));

    // Delete asks first; No keeps the author.
    Select(Dlg().AvailableList(), "Chen, Li");
    // The answer is queued first because the question opens and is answered inside the click.
    m_prompts.AnswerBox(IDNO);
    Dlg().DeleteButton()->click();
    EXPECT_EQ(m_prompts.calls.last().text, QString("Deleting *Chen, Li* will remove it from any sources that "
                                                   "contain it.  Do you wish to continue?"));
    EXPECT_EQ(m_prompts.calls.last().caption, QString("Delete Author?"));
    EXPECT_NE(StoredAuthors().FindById(3), nullptr);
    m_prompts.AnswerBox(IDYES);
    Dlg().DeleteButton()->click();
    EXPECT_EQ(StoredAuthors().FindById(3), nullptr);
    EXPECT_EQ(m_app->m_Authors.FindById(3), nullptr);
    // After the deletion no neighbouring row takes over the selection, so a second click on Delete
    // cannot remove another author.
    EXPECT_EQ(Row(Dlg().AvailableList(), "Adams, Tom")->isSelected(), false);
    EXPECT_FALSE(Dlg().DeleteButton()->isEnabled());
    EXPECT_TRUE(Dlg().LastEdit()->text().isEmpty());

    // Cancel leaves the caller's source alone but the author changes stand.
    const CSource before = source;
    Type(Dlg().TitleEdit(), "Changed");
    Dlg().CancelButton()->click();
    EXPECT_NE(Dlg().result(), int(IDOK));
    EXPECT_EQ(source.m_Fields.GetAt(FieldTitle), before.m_Fields.GetAt(FieldTitle));
    EXPECT_EQ(StoredAuthors().FindById(3), nullptr);
    EXPECT_NE(StoredAuthors().FindById(11), nullptr);
}

TEST_F(EditSource, AFailedAuthorsWriteIsReportedAndChangesNothing)
{
    // Puts a complete file on disk first, so there is something a failed write could damage.
    ASSERT_TRUE(m_app->m_Authors.SaveFile(kAuthorsFile));
    const QByteArray stored = TestSupport::ReadAll(m_root.Path(kAuthorsFile));
    CSource source = Stored(1200, SourceBook, "Rivers");
    Open(&source);
    Select(Dlg().AvailableList(), "Chen, Li");
    const QStringList rows = Rows(Dlg().AvailableList());
    {
        // The limit is half the size of the present file, so a new copy cannot be written in full.
        // It is lifted at the end of this block.
        TestSupport::ScopedFileSizeLimit full(stored.size() / 2);
        // Update and Delete.
        SetNames("Lu", "", "Chen");
        m_prompts.AnswerBox(IDOK);
        Dlg().UpdateButton()->click();
        EXPECT_EQ(m_prompts.calls.last().caption, QString("Authors Not Saved"));
        // The author in memory goes back to the old name, in step with the file, while the typed
        // name stays in the box for another try.
        EXPECT_EQ(m_app->m_Authors.FindById(3)->m_strFirst, QString("Li"));
        EXPECT_EQ(Dlg().FirstEdit()->text(), QString("Lu"));

        // Two boxes follow one click: Yes to the question whether to delete, then OK to the report
        // of the failure.
        m_prompts.AnswerBox(IDYES);
        m_prompts.AnswerBox(IDOK);
        Dlg().DeleteButton()->click();
        EXPECT_EQ(m_prompts.calls.last().caption, QString("Authors Not Saved"));
        EXPECT_NE(m_app->m_Authors.FindById(3), nullptr);

        // Add New: the settings cannot be written either.
        SetNames("Ada", "", "Lovelace");
        // Two reports are expected here, one more than for Update, because adding also writes the
        // author counter to the settings.
        m_prompts.AnswerBox(IDOK);
        m_prompts.AnswerBox(IDOK);
        Dlg().AddButton()->click();
        EXPECT_EQ(m_prompts.calls.last().caption, QString("Authors Not Saved"));
        EXPECT_EQ(m_app->m_Authors.GetCount(), 4);
    }
    // The file is compared byte by byte, so a partly written copy would be noticed.
    EXPECT_EQ(TestSupport::ReadAll(m_root.Path(kAuthorsFile)), stored);
    EXPECT_EQ(Rows(Dlg().AvailableList()), rows);
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(Dlg().LastEdit()->text(), QString("Lovelace"));

    // Once the disk has room again the same command goes through.
    Dlg().AddButton()->click();
    // Looked up through the counter and not as a fixed 11, so the check holds whether or not the
    // failed try used up a number.
    EXPECT_NE(StoredAuthors().FindById(m_app->m_nMaxAuthorID), nullptr);
}

TEST_F(EditSource, AuthorColumnClearsTheScrollBarFromSevenAndSixRows)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    source.m_AuthorIds = Ids({1, 2, 3, 4});
    // The last names run from "NameF" for id 5 to "NameK" for id 10. With the four authors already
    // on the source, this leaves six in the available list.
    for (int id = 5; id <= 10; ++id)
        m_app->m_Authors.AddAuthor(
            MakeAuthor(id, "A", "", QByteArray("Name").append(char('A' + id)).constData()));
    Open(&source);
    QTreeWidget* available = Dlg().AvailableList();
    QTreeWidget* own = Dlg().SourceAuthorList();
    ASSERT_EQ(available->topLevelItemCount(), 6);
    // Six rows here and four in the other list need no scroll bar, so the column is only 4 pixels
    // narrower than the list.
    EXPECT_EQ(available->columnWidth(0), available->width() - 4);
    EXPECT_EQ(own->columnWidth(0), own->width() - 4);
    DoubleClick(available, "NameF, A.");
    // 5 available rows, 5 source rows.
    EXPECT_EQ(own->columnWidth(0), own->width() - 4);
    DoubleClick(available, "NameG, A.");
    // The sixth source author makes the column 17 pixels narrower, to leave room for the scroll
    // bar. The available list has the higher limit: it was still at full width with six rows.
    EXPECT_EQ(own->columnWidth(0), own->width() - 21);
    DoubleClick(own, "NameF, A.");
    DoubleClick(own, "NameG, A.");
    DoubleClick(own, "Smith, Mary J.");
    // Three authors moved back raise this list from four rows to seven, the first count at which
    // its column becomes narrower.
    EXPECT_EQ(available->topLevelItemCount(), 7);
    EXPECT_EQ(available->columnWidth(0), available->width() - 21);
}

TEST_F(EditSource, ThePreviewFollowsEveryChange)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    source.m_AuthorIds.AddTail(1);
    Open(&source);
    // A reference and not a copy, so each check below sees the preview's present state.
    const CSource& shown = Dlg().Preview()->Source();
    EXPECT_TRUE(shown.m_strCitation.contains("Rivers"));
    EXPECT_TRUE(shown.m_strCitation.contains("Smith"));
    Type(Dlg().TitleEdit(), "Lakes and Ponds");
    EXPECT_TRUE(shown.m_strCitation.contains("Lakes and Ponds"));
    Type(FieldEdit(FieldSlot5), "Second Edition");
    EXPECT_TRUE(shown.m_strCitation.contains("Second Edition"));
    // Every style formats through the citation engine.
    QSet<QString> citations;
    for (int style = 0; style < CITATION_STYLE_COUNT; ++style)
    {
        // The style values run from 0 without gaps, so the loop counter serves as the value to
        // choose.
        Choose(Dlg().StyleCombo(), style);
        EXPECT_EQ(shown.m_nStyle, style);
        EXPECT_TRUE(shown.m_strCitation.contains("Lakes and Ponds")) << style;
        citations.insert(shown.m_strCitation);
    }
    // Some styles may give the same text for this source, so the test asks only for more than five
    // different citations. It would fail if most styles fell back to one format.
    EXPECT_GT(citations.size(), 5);
    Choose(Dlg().TypeCombo(), SourceLectureSpeech);
    EXPECT_EQ(shown.m_nType, int(SourceLectureSpeech));
    // A lecture has no use for slot 5, so the edition typed for the book must leave the citation.
    EXPECT_FALSE(shown.m_strCitation.contains("Second Edition"));
}

TEST_F(EditSource, SaveRefusesAnEmptyTitleAndHandsBackTheRecord)
{
    CSource source = Stored(1200, SourceBook, "Rivers");
    Open(&source);
    // Blanks alone count as no title, since the title is trimmed before it is checked.
    Type(Dlg().TitleEdit(), "   ");
    m_prompts.AnswerBox(IDOK);
    Dlg().SaveButton()->click();
    EXPECT_EQ(m_prompts.calls.last().text, QString("Source must have a title."));
    EXPECT_EQ(m_prompts.calls.last().caption, QString("No Title"));
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(source.m_Fields.GetAt(FieldTitle), QString("Rivers"));

    Type(Dlg().TitleEdit(), "Lakes");
    // The refusal did not end the dialog, so the same window can save once a title is there.
    Dlg().SaveButton()->click();
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_EQ(Dlg().result(), int(IDOK));
    EXPECT_EQ(source.m_Fields.GetAt(FieldTitle), QString("Lakes"));
    EXPECT_EQ(source.m_nId, 1200);
    // The type did not change: same key.
    EXPECT_EQ(source.m_strGuidKey, Stored(1200, SourceBook, "").m_strGuidKey);
}

TEST_F(EditSource, ChangingTheTypeStampsTheSourcesNotesAndGivesANewKey)
{
    // A fixed date in the past, so a stamp with the present time is sure to differ from it.
    const OleDate old(2001, 1, 1, 0, 0, 0);
    CNote note;
    note.m_nId = 7;
    note.m_strRtf = QStringLiteral("{\\rtf1 x}");
    note.m_strPlainText = QStringLiteral("x");
    note.m_dtCreated = note.m_dtModified = old;
    note.m_Source = Stored(1200, SourceBook, "Rivers");
    CNoteList file;
    file.AddNote(note);
    ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
    // The note now exists twice, in its file and among the app's current notes. Both copies have
    // to get the new date.
    m_app->m_CurrentNotes.AddNote(note);

    // The save without a change of type must come first. A stamp stays in the file and in memory,
    // so in the other order the unchanged case would no longer find the old date.
    for (bool changeType : {false, true})
    {
        CSource source = Stored(1200, SourceBook, "Rivers");
        Open(&source);
        if (changeType)
            Choose(Dlg().TypeCombo(), SourcePeriodical);
        Dlg().SaveButton()->click();
        CNoteList reread;
        // Read from disk again, because the list used for writing would still show the old date.
        ASSERT_EQ(reread.ReadNoteFile(note.GetFilePath()), NoteFileStatus::Ok);
        const bool stamped = reread.GetAt(0)->m_dtModified != old;
        EXPECT_EQ(stamped, changeType);
        EXPECT_EQ(m_app->m_CurrentNotes.GetAt(0)->m_dtModified != old, changeType);
        EXPECT_EQ(source.m_strGuidKey != Stored(1200, SourceBook, "").m_strGuidKey, changeType);
    }
}

TEST_F(EditSource, DoModalEndsWithSaveOrCancel)
{
    for (bool save : {false, true})
    {
        CSource source = Stored(1200, SourceBook, "Rivers");
        // Made here and not through Open, because DoModal has to show the dialog and run its event
        // loop itself.
        CEditSourceDlg dialog(nullptr, &source);
        // Queued before DoModal, which does not return until the dialog ends; the steps run once
        // its event loop has started. With the dialog as context, they cannot run after it is
        // gone.
        QTimer::singleShot(0, &dialog,
                           [&dialog, save]
                           {
                               dialog.TitleEdit()->setFocus();
                               // Typed at the end of the present title, so "Rivers" becomes
                               // "Rivers Two".
                               QTest::keyClicks(dialog.TitleEdit(), " Two");
                               // Enter does not end the dialog.
                               QTest::keyClick(dialog.TitleEdit(), Qt::Key_Return);
                               EXPECT_TRUE(dialog.isVisible());
                               if (save)
                                   dialog.SaveButton()->click();
                               else
                                   QTest::keyClick(&dialog, Qt::Key_Escape);
                           });
        EXPECT_EQ(dialog.DoModal(), save ? int(IDOK) : int(IDCANCEL));
        // Cancel and Save differ only here: both had the same text typed, but only Save carries it
        // over to the caller's source.
        EXPECT_EQ(source.m_Fields.GetAt(FieldTitle), save ? QString("Rivers Two") : QString("Rivers"));
    }
}
