/*
 * Drives the note editor through its real controls and checks the document, the saved note, the
 * note file, the profile and the app's indexes. The usual path sets a note, runs OnInitDialog and
 * shows the dialog without a modal loop, then clicks, types or emits what a control would. Popup
 * menus, message boxes and modal dialogs are answered from scripts, which must be filled before
 * the step that needs them. Saving changes the app object and the profile, so the fixture makes
 * the one and clears the other for each test.
 */
#include "mainwnd/EditNoteDlg.h"
#include "common/DarkScheme.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/EditNoteCheckButton.h"
#include "mainwnd/EditNoteComboBox.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/EditNoteUpDown.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/SaveWarningDlg.h"
#include "notesdb/NoteList.h"
#include "panels/CategoryTreeCtrl.h"
#include "platform/Profile.h"
#include "platform/richtext/RtfBlockProps.h"
#include "widgets/ColorMenu.h"
#include "widgets/NotificationDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

// gtest finds a printer by argument-dependent lookup. QRect is a global type, so this function
// must stay outside the unnamed namespace below, or failed comparisons would not print readable
// rectangles.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}

namespace
{
// Answers the dialog's popup menus from a script and records what they offered.
class ScriptedEditNoteDlg : public CEditNoteDlg
{
public:
    QList<int> menuAnswers;
    QStringList menusShown;

protected:
    // Stands in for the real popup, which would wait for the mouse. The entries go into menusShown
    // as one string, with | between them and - for a separator, even when no answer is left; then
    // the next answer is returned as the chosen command. With no answer left the test fails and 0
    // is returned, so it goes on instead of hanging.
    int TrackPopupMenu(QMenu& menu, const QPoint&) override
    {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menusShown << texts.join(u'|');
        if (menuAnswers.isEmpty())
        {
            ADD_FAILURE() << "unscripted menu: " << texts.join(u'|').toStdString();
            return 0;
        }
        return menuAnswers.takeFirst();
    }
};

// Runs action on the next modal dialog of type T once it shows; one that never
// shows fails the test instead of hanging it.
template <class T> void WhenModal(std::function<void(T*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Values captured by a lambda that is not mutable are const, so the count sits behind a shared
    // pointer. The 500th miss at 10 ms each ends the wait, after about 5 seconds.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, tries, action]
                     {
                         auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
                         if (!dialog && ++*tries < 500)
                             return;
                         // Stopped before action runs, because events handled during action could
                         // fire the timer again; deleteLater lets the running slot finish before
                         // the timer goes.
                         timer->stop();
                         timer->deleteLater();
                         if (dialog)
                             action(dialog);
                         else
                             ADD_FAILURE() << "the expected dialog was not shown";
                     });
    timer->start();
}

QAbstractButton* Button(const CEditNoteDlg& dlg, int id)
{
    // Null for a control that is no button, and the callers use the result unchecked, so the id
    // must name one.
    return qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
}

CEditNoteCheckButton* CheckButton(const CEditNoteDlg& dlg, int id)
{
    return qobject_cast<CEditNoteCheckButton*>(dlg.GetDlgItem(id));
}

QRect Geometry(const CEditNoteDlg& dlg, int id)
{
    return dlg.GetDlgItem(id)->geometry();
}

// Puts the anchor at from and the caret at to, counted between characters: 6 and 10 hold the four
// letters at 6 to 9. Equal values give a bare caret.
void Select(CNoteEditCtrl* text, int from, int to)
{
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
}

// charFormat() of a cursor describes the character before it, hence position + 1: for the
// character at 6 the cursor stands at 7. A cursor of its own leaves the editor's selection alone.
QTextCharFormat CharAt(CNoteEditCtrl* text, int position)
{
    QTextCursor cursor(text->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Gives each test an app, a busy window, an editor and an empty note over a cleared profile. m_dlg
// is a member while the app is made in SetUp and destroyed in TearDown, so the editor is built
// before the app exists and outlives it.
class EditNote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        m_app = std::make_unique<CNotesApp>();
        // One window under two pointers: the tests read its message through m_busy, and TearDown
        // deletes it there.
        m_app->m_dlgBusy = m_busy = new CNotificationDlg;
        // Off, or Cancel would stop in a modal question; the test of that question turns it on.
        m_app->m_nSaveWarning = 0;
    }

    void TearDown() override
    {
        delete m_busy;
        m_app.reset();
        Profile::Open()->clear();
    }

    // A new note opened the way Add Note opens it.
    void Open(CEditNoteDlg& dlg, CNote* note, const CNote& templateNote = CNote(), bool paste = false)
    {
        // SetNote comes first, as OnInitDialog fills the controls from what it set. show() returns
        // at once, so the test works on the open editor and reads result() after Save or Cancel.
        // Calling this again on the same dialog plays its next showing.
        dlg.SetNote(nullptr, note, templateNote, paste);
        dlg.OnInitDialog();
        dlg.show();
    }

    static void Type(CEditNoteDlg& dlg, const QString& text) { QTest::keyClicks(dlg.NoteText(), text); }

    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    std::unique_ptr<CNotesApp> m_app;
    CNotificationDlg* m_busy = nullptr;
    ScriptedEditNoteDlg m_dlg;
    // The note handed to the editor: its id stays -1 until a save succeeds, which copies the
    // result into it.
    CNote m_newNote;
};
} // namespace

TEST_F(EditNote, FormattingCommandsChangeTheDocument)
{
    Open(m_dlg, &m_newNote);
    CNoteEditCtrl* text = m_dlg.NoteText();
    Type(m_dlg, "alpha beta gamma");
    Select(text, 6, 10); // "beta"

    Button(m_dlg, CEditNoteDlg::IDC_BOLD)->click();
    Button(m_dlg, CEditNoteDlg::IDC_ITALIC)->click();
    Button(m_dlg, CEditNoteDlg::IDC_UNDERLINE)->click();
    m_dlg.menuAnswers = {32800}; // "Red"
    Button(m_dlg, CEditNoteDlg::IDC_TEXT_COLOR)->click();
    auto* size = qobject_cast<QComboBox*>(m_dlg.GetDlgItem(CEditNoteDlg::IDC_FONT_SIZE));
    const int fourteen = size->findText("14");
    ASSERT_GE(fourteen, 0);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted by
    // hand here and for the face.
    size->setCurrentIndex(fourteen);
    emit size->activated(fourteen);
    auto* face = qobject_cast<QComboBox*>(m_dlg.GetDlgItem(CEditNoteDlg::IDC_FONT_FACE));
    ASSERT_GT(face->count(), 0);
    const QString chosenFace = face->itemText(0);
    emit face->activated(0);
    Button(m_dlg, CEditNoteDlg::IDC_ALIGN_CENTER)->click();
    Button(m_dlg, CEditNoteDlg::IDC_BULLETS)->click();

    EXPECT_EQ(m_dlg.menusShown.value(0).count(u'|'), 15); // the 16 colours
    // The first and last letters of beta, so a format that stops short at either end is caught.
    for (int position : {6, 9})
    {
        const QTextCharFormat f = CharAt(text, position);
        EXPECT_GE(f.fontWeight(), QFont::Bold);
        EXPECT_TRUE(f.fontItalic());
        EXPECT_TRUE(f.fontUnderline());
        EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(f.fontPointSize(), 14.0);
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), chosenFace);
    }
    // Inside alpha, outside the selection. The block format below belongs to the whole paragraph,
    // so it is read once.
    const QTextCharFormat plain = CharAt(text, 2);
    EXPECT_LT(plain.fontWeight(), QFont::Bold);
    EXPECT_FALSE(plain.fontItalic());
    const QTextBlockFormat block = text->document()->firstBlock().blockFormat();
    EXPECT_EQ(block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(RtfBlockProps::Style(block), int(RtfBlockProps::ListBullet));

    // The selection is still "beta": the boxes show its format.
    m_dlg.UpdateFormatControls();
    EXPECT_EQ(CheckButton(m_dlg, CEditNoteDlg::IDC_BOLD)->GetCheck(), CEditNoteCheckButton::Checked);
    EXPECT_EQ(CheckButton(m_dlg, CEditNoteDlg::IDC_BULLETS)->GetCheck(), CEditNoteCheckButton::Checked);
    EXPECT_EQ(CheckButton(m_dlg, CEditNoteDlg::IDC_ALIGN_CENTER)->GetCheck(), CEditNoteCheckButton::Checked);
    EXPECT_EQ(CheckButton(m_dlg, CEditNoteDlg::IDC_ALIGN_LEFT)->GetCheck(), CEditNoteCheckButton::Unchecked);
    EXPECT_EQ(size->currentText(), QString("14"));
    EXPECT_EQ(face->currentText(), chosenFace);

    // Unbolding takes one click.
    Button(m_dlg, CEditNoteDlg::IDC_BOLD)->click();
    EXPECT_LT(CharAt(text, 7).fontWeight(), QFont::Bold);
}

TEST_F(EditNote, AlignmentButtonsCannotAllBeUnchecked)
{
    Open(m_dlg, &m_newNote);
    Type(m_dlg, "text");
    m_dlg.UpdateFormatControls();
    auto* left = CheckButton(m_dlg, CEditNoteDlg::IDC_ALIGN_LEFT);
    auto* right = CheckButton(m_dlg, CEditNoteDlg::IDC_ALIGN_RIGHT);
    ASSERT_EQ(left->GetCheck(), CEditNoteCheckButton::Checked);

    // A click on a checked box would normally clear it; here it has to stay checked, like one of a
    // radio group.
    left->click();
    EXPECT_EQ(left->GetCheck(), CEditNoteCheckButton::Checked);
    right->click();
    EXPECT_EQ(right->GetCheck(), CEditNoteCheckButton::Checked);
    EXPECT_EQ(left->GetCheck(), CEditNoteCheckButton::Unchecked);
    EXPECT_EQ(CheckButton(m_dlg, CEditNoteDlg::IDC_ALIGN_CENTER)->GetCheck(),
              CEditNoteCheckButton::Unchecked);
    EXPECT_EQ(m_dlg.NoteText()->GetParaFormat().alignment, Qt::AlignRight);
    right->click();
    EXPECT_EQ(right->GetCheck(), CEditNoteCheckButton::Checked);
    EXPECT_EQ(m_dlg.NoteText()->GetParaFormat().alignment, Qt::AlignRight);
}

TEST_F(EditNote, MixedBoldNeedsASecondClick)
{
    Open(m_dlg, &m_newNote);
    CNoteEditCtrl* text = m_dlg.NoteText();
    Type(m_dlg, "bold plain");
    Select(text, 0, 4);
    text->SetSelBold(true);
    // Now covers bold and plain letters together, which the box shows as its third state.
    Select(text, 0, 10);
    m_dlg.UpdateFormatControls();
    auto* bold = CheckButton(m_dlg, CEditNoteDlg::IDC_BOLD);
    ASSERT_EQ(bold->GetCheck(), CEditNoteCheckButton::Indeterminate);

    // The first click moves the box from Indeterminate to Unchecked and leaves the text as it was;
    // the second makes the whole selection bold. Position 6 is the l of plain.
    bold->click();
    EXPECT_GE(CharAt(text, 0).fontWeight(), QFont::Bold);
    EXPECT_LT(CharAt(text, 6).fontWeight(), QFont::Bold);
    EXPECT_EQ(bold->GetCheck(), CEditNoteCheckButton::Unchecked);

    bold->click();
    EXPECT_GE(CharAt(text, 0).fontWeight(), QFont::Bold);
    EXPECT_GE(CharAt(text, 6).fontWeight(), QFont::Bold);
}

TEST_F(EditNote, SizeBoxShowsOddSizesAsTheEvenSizeAbove)
{
    Open(m_dlg, &m_newNote);
    CNoteEditCtrl* text = m_dlg.NoteText();
    auto* size = qobject_cast<QComboBox*>(m_dlg.GetDlgItem(CEditNoteDlg::IDC_FONT_SIZE));
    // The note font: Times New Roman in a cell of 18 pixels is 16.25 pixels, 12 points.
    EXPECT_EQ(size->currentText(), QString("12"));
    Type(m_dlg, "sized");
    // Odd sizes show as the next even one: 9 as 10, 11 as 12, 13 as 14. Sizes that the list lacks
    // show blank: 30 itself, and 29, which would go up to 30.
    const struct
    {
        int points;
        const char* shown;
    } cases[] = {{9, "10"}, {11, "12"}, {12, "12"}, {13, "14"}, {72, "72"}, {30, ""}, {29, ""}};
    for (const auto& c : cases)
    {
        Select(text, 0, 5);
        // Sets the size on the text directly, past the box, so the refresh below has to read it
        // from the selection.
        text->SetSelFontSize(c.points);
        m_dlg.UpdateFormatControls();
        EXPECT_EQ(size->currentText(), QString(c.shown)) << c.points;
    }
    // The list still sets 9 and 11 exactly.
    const int nine = size->findText("9");
    // Only the signal is sent while the box still shows the blank of the last case, so the size
    // has to come from the index the signal carries.
    emit size->activated(nine);
    EXPECT_EQ(CharAt(text, 2).fontPointSize(), 9.0);
}

TEST_F(EditNote, NumberingMenuAndListStart)
{
    Open(m_dlg, &m_newNote);
    CNoteEditCtrl* text = m_dlg.NoteText();
    // Four paragraphs, starting at positions 0, 4, 8 and 13; 14 below is thus inside three.
    text->setPlainText("one\ntwo\ntext\nthree");
    QTextDocument* document = text->document();
    const auto paragraph = [document](int n) { return document->findBlockByNumber(n); };

    Select(text, 0, 1);
    m_dlg.menuAnswers = {4}; // "Style:  A) "
    Button(m_dlg, CEditNoteDlg::IDC_NUMBERING)->click();
    EXPECT_EQ(m_dlg.menusShown.value(0),
              QString("Continue Numbering|-|Style:  1) |Style:  a) |Style:  A) |Style:  i) |Style:  I) "));
    EXPECT_EQ(RtfBlockProps::Style(paragraph(0).blockFormat()), int(RtfBlockProps::ListUpperLetter));
    EXPECT_EQ(RtfBlockProps::Start(paragraph(0).blockFormat()), 1);
    EXPECT_EQ(text->textCursor().anchor(), 0); // the selection comes back
    EXPECT_EQ(text->textCursor().position(), 1);

    // "two" continues the list above it; "three" after a plain paragraph too.
    Select(text, 4, 4);
    m_dlg.menuAnswers = {CEditNoteDlg::CMD_CONTINUE_NUMBERING};
    Button(m_dlg, CEditNoteDlg::IDC_NUMBERING)->click();
    Select(text, 14, 14);
    m_dlg.menuAnswers = {CEditNoteDlg::CMD_CONTINUE_NUMBERING};
    Button(m_dlg, CEditNoteDlg::IDC_NUMBERING)->click();
    EXPECT_EQ(RtfBlockProps::Style(paragraph(3).blockFormat()), int(RtfBlockProps::ListUpperLetter));
    // Counted on across the plain paragraph: one is 1, two is 2, three is 3.
    EXPECT_EQ(text->GetParaFormat().numberingStart, 3);
    EXPECT_EQ(RtfBlockProps::Style(paragraph(2).blockFormat()), int(RtfBlockProps::ListNone));

    // The up arrow raises the start, the down arrow lowers it to no less than 1 for letters.
    auto* upDown = qobject_cast<CEditNoteUpDown*>(m_dlg.GetDlgItem(CEditNoteDlg::IDC_LIST_START));
    upDown->UpButton()->click();
    EXPECT_EQ(text->GetParaFormat().numberingStart, 4);
    // From 4, five steps down would reach -1; the value has to stop at 1.
    for (int i = 0; i < 5; ++i)
        upDown->DownButton()->click();
    EXPECT_EQ(text->GetParaFormat().numberingStart, 1);
    EXPECT_EQ(upDown->width(), 12);
}

TEST_F(EditNote, HighlightModeChoosesThePaintColour)
{
    Open(m_dlg, &m_newNote);
    CNoteEditCtrl* text = m_dlg.NoteText();
    Type(m_dlg, "mark me");
    Select(text, 0, 4);
    auto* highlight = CheckButton(m_dlg, CEditNoteDlg::IDC_HIGHLIGHT);
    const QImage yellowIcon = highlight->icon().pixmap(22, 20).toImage();

    m_dlg.menuAnswers = {32803}; // "Blue"
    highlight->click();
    EXPECT_TRUE(m_dlg.IsHighlightMode());
    EXPECT_TRUE(text->IsPaintMode());
    EXPECT_EQ(text->GetPaintColor(), RGB(0, 0, 255));
    EXPECT_NE(highlight->icon().pixmap(22, 20).toImage(), yellowIcon);
    // In highlight mode a colour is the pen's, not the text's.
    EXPECT_FALSE(CharAt(text, 1).hasProperty(QTextFormat::ForegroundBrush));

    // No answer is left in the script, so a menu opened by this click would fail the test:
    // switching off must not ask.
    highlight->click();
    EXPECT_FALSE(m_dlg.IsHighlightMode());
    EXPECT_FALSE(text->IsPaintMode());
    // The next showing starts with the yellow pen again.
    m_dlg.OnInitDialog();
    // Blue was picked above, so this shows that the colour is reset and not remembered.
    EXPECT_EQ(text->GetPaintColor(), RGB(255, 255, 0));
    EXPECT_EQ(highlight->icon().pixmap(22, 20).toImage(), yellowIcon);
}

TEST_F(EditNote, PickingAHighlightColourMarksTheSelectedText)
{
    Open(m_dlg, &m_newNote);
    CNoteEditCtrl* text = m_dlg.NoteText();
    Type(m_dlg, "mark me not");
    Select(text, 0, 4);
    auto* highlight = CheckButton(m_dlg, CEditNoteDlg::IDC_HIGHLIGHT);
    m_dlg.menuAnswers = {32802}; // "Yellow"
    highlight->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CharAt(text, i).background().color(), QColor(255, 255, 0)) << i;
    EXPECT_FALSE(CharAt(text, 4).hasProperty(QTextFormat::BackgroundBrush));
    // The selection is spent, so a later click on it marks nothing more.
    EXPECT_FALSE(text->textCursor().hasSelection());
    EXPECT_EQ(text->textCursor().position(), 4);
    EXPECT_TRUE(text->IsPaintMode());

    // With nothing selected, a colour only changes the pen.
    highlight->click();
    // The click above switched the mode off without a menu, so the next one is the click that asks
    // again.
    m_dlg.menuAnswers = {32803}; // "Blue"
    highlight->click();
    EXPECT_EQ(text->GetPaintColor(), RGB(0, 0, 255));
    EXPECT_EQ(CharAt(text, 0).background().color(), QColor(255, 255, 0));
    // Position 8 is the n of not, past the caret; blue marked nothing there, and the old yellow
    // stays at 0.
    EXPECT_FALSE(CharAt(text, 8).hasProperty(QTextFormat::BackgroundBrush));
}

TEST_F(EditNote, SaveRefusesANoteWithoutText)
{
    Open(m_dlg, &m_newNote);
    m_prompts.AnswerBox(IDOK);
    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].text, QString("Note must contain some text."));
    EXPECT_EQ(m_prompts.calls[0].caption, QString("No Text In Note"));
    EXPECT_EQ(m_prompts.calls[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.result(), 0);
    // The refusal comes before an id is taken: the counter still stands at its starting 1000 and
    // the note has none.
    EXPECT_EQ(m_app->m_nMaxNoteID, 1000);
    EXPECT_EQ(m_newNote.m_nId, -1);

    // Blanks are text.
    Type(m_dlg, "   ");
    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    EXPECT_EQ(m_dlg.result(), int(IDOK));
    EXPECT_EQ(m_newNote.m_strPlainText, QString("   "));
}

TEST_F(EditNote, TheAppsEditorSavesANewNote)
{
    CEditNoteDlg& editor = m_app->m_dlgEditNote;
    CNote templateNote;
    templateNote.m_strKeyWords = "  art , music ";
    editor.SetNote(nullptr, &m_newNote, templateNote, false);
    // Runs once the loop of DoModal is up; without it nothing would press Save and DoModal would
    // not return.
    QTimer::singleShot(0, &editor,
                       [&editor]
                       {
                           CNoteEditCtrl* text = editor.NoteText();
                           QTest::keyClicks(text, "Hello world");
                           Select(text, 0, 5);
                           Button(editor, CEditNoteDlg::IDC_BOLD)->click();
                           Button(editor, CEditNoteDlg::IDC_SAVE)->click();
                       });
    ASSERT_EQ(editor.DoModal(), int(IDOK));

    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(m_newNote.m_nId, 1001);
    EXPECT_EQ(m_app->m_nMaxNoteID, 1001);
    EXPECT_EQ(Profile::GetProfileInt("Options", "MaxNoteID", 0), 1001);
    EXPECT_EQ(m_newNote.m_strPlainText, QString("Hello world"));
    // Only the blanks at both ends go; the one before the comma stays in the text, while the key
    // word index below still finds music by itself.
    EXPECT_EQ(m_newNote.m_strKeyWords, QString("art , music"));
    EXPECT_FALSE(m_newNote.m_strGuid.isEmpty());
    // This is the RTF control word for bold with the space that ends it, so the format was saved
    // and not only the text.
    EXPECT_TRUE(m_newNote.m_strRtf.ToString().contains("\\b "));
    EXPECT_EQ(m_app->m_rcEditNote.Width(), editor.width());
    EXPECT_EQ(m_app->m_rcEditNote.Height(), editor.height());
    // Saved with the new id, before the note file was written.
    QByteArray stored;
    // Four 32-bit little-endian numbers in 16 bytes: the first is left and the one at offset 8 is
    // right, so their difference is the width.
    ASSERT_TRUE(Profile::GetProfileBinary("Options", "EditNoteRect", stored));
    ASSERT_EQ(stored.size(), 16);
    EXPECT_EQ(qFromLittleEndian<qint32>(stored.constData() + 8) -
                  qFromLittleEndian<qint32>(stored.constData()),
              editor.width());

    CNoteList file;
    file.ReadNoteFile(m_newNote.GetFilePath());
    ASSERT_EQ(file.GetCount(), 1);
    EXPECT_EQ(file.GetAt(0)->m_strRtf, m_newNote.m_strRtf);
    // The note has no source and no category, so saving has to enter it in both lists.
    EXPECT_TRUE(m_app->m_NoSourceNoteIds.Contains(1001));
    EXPECT_TRUE(m_app->m_UnassignedNoteIds.Contains(1001));
    EXPECT_NE(m_app->m_KeyWords.Find("music"), nullptr);
    CNoteFileEntry entry;
    EXPECT_TRUE(m_app->m_NoteFileIndex.FindFileOfNote(entry, 1001));
}

TEST_F(EditNote, AFailedWriteKeepsTheEditorOpenWithItsText)
{
    CNote templateNote;
    templateNote.m_Source.m_nId = 77; // the note goes to a file of its own
    Open(m_dlg, &m_newNote, templateNote);
    Type(m_dlg, "keep me");
    // A copy of the edited note, used only to learn the path its file would get.
    CNote probe = m_dlg.GetNote();
    const QString path = probe.GetFilePath();
    // A folder of the same name stands where the file should go, so the write has to fail.
    ASSERT_TRUE(QDir().mkpath(path));

    m_prompts.AnswerBox(IDOK);
    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("Note Not Saved"));
    EXPECT_TRUE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.result(), 0);
    EXPECT_EQ(m_dlg.NoteText()->GetPlainText(), QString("keep me"));
    EXPECT_EQ(m_dlg.GetNote().m_nId, -1);
    EXPECT_EQ(m_newNote.m_nId, -1);
    EXPECT_FALSE(m_busy->isVisible());

    // Once the file can be written, the same showing saves with a fresh id.
    ASSERT_TRUE(QDir(path).removeRecursively());
    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    EXPECT_EQ(m_dlg.result(), int(IDOK));
    // 1001 went to the failed try and is not used again, so the second try gets 1002.
    EXPECT_EQ(m_newNote.m_nId, 1002);
    CNoteList file;
    file.ReadNoteFile(path);
    ASSERT_EQ(file.GetCount(), 1);
    EXPECT_EQ(file.GetAt(0)->m_strPlainText, QString("keep me"));
}

TEST_F(EditNote, ANewNoteNeverTakesAWrappedId)
{
    // The counter at the last id: the next comes after the highest id the notes hold.
    CIdList stored;
    stored.AddTail(57);
    // The index entry alone makes the id known; the test writes no such file.
    m_app->m_NoteFileIndex.Add(CNoteFileEntry(m_root.Path("Data Files/Notes/DAY01012024.dat"), stored));
    m_app->m_nMaxNoteID = INT_MAX;
    Open(m_dlg, &m_newNote);
    Type(m_dlg, "after the top");
    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    EXPECT_EQ(m_dlg.result(), int(IDOK));
    // The counter cannot go past INT_MAX, so the highest id in the index decides: 57 + 1 = 58, and
    // the profile gets that number too.
    EXPECT_EQ(m_newNote.m_nId, 58);
    EXPECT_EQ(Profile::GetProfileInt("Options", "MaxNoteID", 0), 58);

    // A note holds the last id too: none is left, and nothing is written.
    CIdList top;
    // With INT_MAX in the index as well, highest plus one does not exist either, and the save has
    // to refuse.
    top.AddTail(CIdList::Id(INT_MAX));
    m_app->m_NoteFileIndex.Add(CNoteFileEntry(m_root.Path("Data Files/Notes/DAY01022024.dat"), top));
    m_app->m_nMaxNoteID = INT_MAX;
    CNote another;
    ScriptedEditNoteDlg second;
    Open(second, &another);
    Type(second, "no room");
    const QStringList files = QDir(m_root.Path("Data Files/Notes")).entryList(QDir::Files);
    m_prompts.AnswerBox(IDOK);
    Button(second, CEditNoteDlg::IDC_SAVE)->click();
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("Note Not Saved"));
    EXPECT_TRUE(m_prompts.calls[0].text.startsWith("Every note number"));
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(another.m_nId, -1);
    EXPECT_EQ(m_app->m_nMaxNoteID, INT_MAX);
    EXPECT_EQ(QDir(m_root.Path("Data Files/Notes")).entryList(QDir::Files), files);
    // The one entry is the first note, 58; the refused one was not listed.
    EXPECT_EQ(m_app->m_NoSourceNoteIds.GetCount(), 1);
}

TEST_F(EditNote, CancelAsksUnlessTheWarningIsOff)
{
    m_app->m_nSaveWarning = 1;
    Open(m_dlg, &m_newNote);
    Type(m_dlg, "unsaved");
    // Resized before Cancel to show that the size is kept even when the answer is No and the
    // editor stays open.
    m_dlg.resize(1000, 700);

    WhenModal<CSaveWarningDlg>([](CSaveWarningDlg* warning) { warning->NoButton()->click(); });
    Button(m_dlg, CEditNoteDlg::IDC_CANCEL)->click();
    EXPECT_TRUE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.NoteText()->GetPlainText(), QString("unsaved"));
    EXPECT_EQ(m_app->m_rcEditNote.Width(), 1000);
    EXPECT_EQ(m_app->m_rcEditNote.Height(), 700);

    // Esc is Cancel too.
    WhenModal<CSaveWarningDlg>([](CSaveWarningDlg* warning) { warning->YesButton()->click(); });
    QTest::keyClick(&m_dlg, Qt::Key_Escape);
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.result(), int(IDCANCEL));
    EXPECT_EQ(m_newNote.m_nId, -1);

    // Ticking "Do not display this warning again." closes as Yes and switches it off.
    Open(m_dlg, &m_newNote);
    WhenModal<CSaveWarningDlg>([](CSaveWarningDlg* warning) { warning->DontShowBox()->click(); });
    Button(m_dlg, CEditNoteDlg::IDC_CANCEL)->click();
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_app->m_nSaveWarning, 0);
    // The default of 1 would come back if nothing had been written, so 0 proves the entry.
    EXPECT_EQ(Profile::GetProfileInt("Options", "szSaveWarning", 1), 0);

    // Now Cancel closes without asking (an unexpected dialog would hang here).
    Open(m_dlg, &m_newNote);
    Button(m_dlg, CEditNoteDlg::IDC_CANCEL)->click();
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.result(), int(IDCANCEL));
}

TEST_F(EditNote, EnterNeverClosesTheEditor)
{
    Open(m_dlg, &m_newNote);
    m_dlg.GetDlgItem(CEditNoteDlg::IDC_KEY_WORDS)->setFocus();
    // Three ways that could accept a dialog: Enter in a line edit, Enter on the dialog, and
    // accept() itself.
    QTest::keyClick(m_dlg.GetDlgItem(CEditNoteDlg::IDC_KEY_WORDS), Qt::Key_Return);
    QTest::keyClick(&m_dlg, Qt::Key_Return);
    m_dlg.accept();
    EXPECT_TRUE(m_dlg.isVisible());
}

TEST_F(EditNote, SpellCheckBoxFollowsTheNoteAndTheSetting)
{
    // The box says no check, so it is ticked when the note's flag is off: {false, 1} gives ticked.
    // With the setting at 0 it is disabled and clear, whatever the flag.
    const struct
    {
        bool noteFlag;
        int setting;
        bool enabled;
        bool checked;
    } cases[] = {
        {true, 1, true, false}, {false, 1, true, true}, {true, 0, false, false}, {false, 0, false, false}};
    auto* box = qobject_cast<QCheckBox*>(m_dlg.GetDlgItem(CEditNoteDlg::IDC_NO_SPELL_CHECK));
    for (const auto& c : cases)
    {
        m_app->m_nEnableSpellCheck = c.setting;
        CNote note;
        note.m_bSpellCheck = c.noteFlag;
        Open(m_dlg, &note);
        // The check runs only when both the note and the setting ask for it; hook and timer go
        // together.
        const bool on = c.noteFlag && c.setting == 1;
        EXPECT_EQ(box->isEnabled(), c.enabled) << c.noteFlag << c.setting;
        EXPECT_EQ(box->isChecked(), c.checked) << c.noteFlag << c.setting;
        EXPECT_EQ(m_dlg.NoteText()->HasSpellHook(), on);
        EXPECT_EQ(m_dlg.IsTimerPending(CEditNoteDlg::TIMER_SPELL_CHECK), on);
    }

    // Ticking the box turns the note's check off; unticking turns it on again.
    m_app->m_nEnableSpellCheck = 1;
    CNote note;
    Open(m_dlg, &note);
    Type(m_dlg, "some text");
    // Called by hand instead of waiting for the timer. The busy window keeps its last message
    // after it is hidden, which is how the test sees that the check ran; the caret, left at 9 by
    // the typing, goes to 0.
    m_dlg.OnTimer(CEditNoteDlg::TIMER_SPELL_CHECK);
    EXPECT_EQ(m_busy->Message(), QString("Running spell check...."));
    EXPECT_FALSE(m_busy->isVisible());
    EXPECT_EQ(m_dlg.NoteText()->textCursor().position(), 0);

    box->click();
    EXPECT_FALSE(m_dlg.GetNote().m_bSpellCheck);
    // The flag changes at the click, but removing the marks is left to a second timer, which is
    // again run by hand.
    ASSERT_TRUE(m_dlg.IsTimerPending(CEditNoteDlg::TIMER_CLEAR_MARKS));
    m_dlg.OnTimer(CEditNoteDlg::TIMER_CLEAR_MARKS);
    EXPECT_EQ(m_busy->Message(), QString("Removing spell check marks...."));
    EXPECT_FALSE(m_dlg.NoteText()->HasSpellHook());
    EXPECT_FALSE(m_dlg.IsTimerPending(CEditNoteDlg::TIMER_CLEAR_MARKS));

    box->click();
    EXPECT_TRUE(m_dlg.GetNote().m_bSpellCheck);
    EXPECT_TRUE(m_dlg.NoteText()->HasSpellHook());
    EXPECT_TRUE(m_dlg.IsTimerPending(CEditNoteDlg::TIMER_SPELL_CHECK));

    // The flag travels with the saved note.
    box->click();
    // The click above ticked the box again, so the flag is off when Save copies it into note.
    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    ASSERT_EQ(m_dlg.result(), int(IDOK));
    EXPECT_FALSE(note.m_bSpellCheck);
}

TEST_F(EditNote, PlacementFirstOpeningAndLater)
{
    QWidget owner;
    owner.setGeometry(50, 40, 1200, 900);
    owner.show();

    m_dlg.SetNote(&owner, &m_newNote, CNote(), false);
    m_dlg.OnInitDialog();
    m_dlg.show();
    EXPECT_EQ(m_dlg.size(), QSize(973, 683));
    const QPoint corner = owner.geometry().topLeft();
    // The stored rectangle has the owner's corner and the first size, 973 by 683, though the
    // window itself is centred.
    EXPECT_EQ(m_app->m_rcEditNote, CRect(corner.x(), corner.y(), corner.x() + 973, corner.y() + 683));
    // Off by the frame at most: it is unknown before the window first shows.
    EXPECT_LE((m_dlg.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 4);

    // Later openings take the stored size, at least 960 wide.
    m_app->m_rcEditNote = CRect(10, 10, 910, 760);
    // The stored rectangle is 900 by 750: the width is raised to 960 and the height stays.
    m_dlg.SetNote(&owner, &m_newNote, CNote(), false);
    m_dlg.OnInitDialog();
    EXPECT_EQ(m_dlg.size(), QSize(960, 750));

    // On a 120 dpi screen the first opening is scaled.
    m_app->m_rcEditNote = CRect();
    // The empty rectangle makes the next opening count as the first again.
    m_app->m_bLargeFonts = true;
    m_app->m_dDpiScale = 1.25;
    m_dlg.SetNote(&owner, &m_newNote, CNote(), false);
    m_dlg.OnInitDialog();
    // The width is 973 * 1.25 = 1216.25, cut to 1216. The height is not 683 * 1.25, about 853, so
    // it does not follow from the factor alone.
    EXPECT_EQ(m_dlg.size(), QSize(1216, 848));
}

TEST_F(EditNote, NewNotesInheritFromTheTemplate)
{
    CNote templateNote;
    templateNote.m_nId = 12;
    templateNote.m_Source.m_nId = 5;
    templateNote.m_strKeyWords = "inherited";
    templateNote.m_strRtf = "{\\rtf1 template text}";

    Open(m_dlg, &m_newNote, templateNote);
    const QString firstGuid = m_dlg.GetNote().m_strGuid;
    EXPECT_FALSE(firstGuid.isEmpty());
    EXPECT_EQ(m_dlg.GetNote().GetSourceId(), 5);
    EXPECT_EQ(m_dlg.GetNote().m_strKeyWords, QString("inherited"));
    // The source and the key words come over from the template; its text does not.
    EXPECT_TRUE(m_dlg.NoteText()->GetPlainText().isEmpty());
    EXPECT_EQ(qobject_cast<QLineEdit*>(m_dlg.GetDlgItem(CEditNoteDlg::IDC_KEY_WORDS))->text(),
              QString("inherited"));
    Open(m_dlg, &m_newNote, templateNote);
    // The same note opened a second time gets a new GUID, as it is still unsaved.
    EXPECT_NE(m_dlg.GetNote().m_strGuid, firstGuid);

    // An existing note keeps its own.
    CNote existing;
    // An id of its own makes this an existing note, so the template passed with it must change
    // nothing.
    existing.m_nId = 7;
    existing.m_strGuid = "{guid}";
    existing.m_strKeyWords = "own";
    existing.m_strRtf = "{\\rtf1 existing text}";
    existing.m_dtModified = OleDate(2006, 3, 15, 14, 5, 9);
    Open(m_dlg, &existing, templateNote);
    EXPECT_EQ(m_dlg.GetNote().m_strGuid, QString("{guid}"));
    EXPECT_EQ(m_dlg.GetNote().GetSourceId(), existing.GetSourceId());
    EXPECT_EQ(m_dlg.NoteText()->GetPlainText(), QString("existing text"));
    // Month first and a 12-hour clock: 14:05:09 on 15 March is shown as 02:05:09 PM.
    EXPECT_EQ(qobject_cast<QLabel*>(m_dlg.GetDlgItem(CEditNoteDlg::IDC_LAST_EDIT))->text(),
              QString("03/15/2006  -  02:05:09 PM"));

    Button(m_dlg, CEditNoteDlg::IDC_CLEAR_SOURCE)->click();
    EXPECT_LE(m_dlg.GetNote().GetSourceId(), 0);
}

TEST_F(EditNote, TheCategoryTreeShowsAndSavesTheNotesCategories)
{
    CNote templateNote;
    templateNote.m_Categories.Reset(true);
    templateNote.m_Categories.SetLevel(CCategoryLevel(0, "Science", ""));
    Open(m_dlg, &m_newNote, templateNote);
    CCategoryTreeCtrl* tree = m_dlg.CategoryTree();
    ASSERT_EQ(m_dlg.GetDlgItem(CEditNoteDlg::IDC_CATEGORY_TREE), tree);
    EXPECT_EQ(tree->ChainItem(0)->text(0), QString("- Science"));
    // Levels count from 0, so this is the second level, not set in the template and shown under
    // the unassigned name.
    EXPECT_EQ(tree->ChainItem(1)->text(0), "- " + UNASSIGNED_NAME);

    // A new level-2 category typed into the combo is saved with the note.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->LabelRect(tree->ChainItem(1)).center());
    ASSERT_TRUE(tree->LevelCombo()->isVisible());
    QTest::keyClicks(tree->LevelCombo()->lineEdit(), "Optics");
    Type(m_dlg, "light");
    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    ASSERT_EQ(m_dlg.result(), int(IDOK));
    CNoteList file;
    file.ReadNoteFile(m_newNote.GetFilePath());
    ASSERT_EQ(file.GetCount(), 1);
    const CNoteCategories& stored = file.GetAt(0)->m_Categories;
    EXPECT_EQ(stored.LevelName(0), QString("Science"));
    EXPECT_EQ(stored.LevelName(1), QString("Optics"));
    EXPECT_EQ(stored.FindLevel(1)->m_strParentName, QString("Science"));
    EXPECT_EQ(stored.LevelName(2), UNASSIGNED_NAME);
    // Saving has to update the app's tree as well as the file, and a note with a category must not
    // be on the unassigned list.
    const CCategoryNode* science = m_app->m_CategoryForest.FindTreeOfNote(m_newNote.m_nId);
    ASSERT_NE(science, nullptr);
    ASSERT_EQ(science->GetChildCount(), 1);
    EXPECT_EQ(science->GetChildAt(0)->m_strName, QString("Optics"));
    EXPECT_FALSE(m_app->m_UnassignedNoteIds.Contains(m_newNote.m_nId));
}

// The one editor is set up again at every showing: its category tree must come
// back where it was, every level's label whole, or clicks aimed at a level miss.
TEST_F(EditNote, TheCategoryTreeStaysInPlaceAcrossOpenings)
{
    CNote templateNote;
    templateNote.m_Categories.Reset(true);
    templateNote.m_Categories.SetLevel(CCategoryLevel(0, "Science", ""));
    CCategoryTreeCtrl* tree = m_dlg.CategoryTree();
    QList<QRect> first;
    for (int opening = 1; opening <= 6; ++opening)
    {
        CNote note;
        Open(m_dlg, &note, templateNote);
        // One rectangle for the tree and two for each of the four levels, nine in all.
        QList<QRect> places{tree->geometry()};
        for (int level = 0; level < 4; ++level)
        {
            const QTreeWidgetItem* item = tree->ChainItem(level);
            const QRect label = tree->LabelRect(item);
            places << tree->visualItemRect(item) << label;
            EXPECT_LE(label.right(), tree->viewport()->width())
                << "opening " << opening << ", level " << level;
        }
        EXPECT_EQ(tree->ChainItem(3)->text(0), "- " + UNASSIGNED_NAME);
        if (opening == 1)
            first = places;
        else
            EXPECT_EQ(places, first) << "opening " << opening;
        // Ends the showing without saving, so the next round opens the same dialog again.
        m_dlg.done(IDCANCEL);
    }
}

TEST_F(EditNote, AgentTextIsPastedIntoTheEditor)
{
    // The clipboard is filled before Open, since the paste is part of the opening.
    QApplication::clipboard()->setText("captured text");
    Open(m_dlg, &m_newNote, CNote(), true);
    EXPECT_EQ(m_dlg.NoteText()->GetPlainText(), QString("captured text"));

    // A capture while the editor is open lands at the caret.
    QApplication::clipboard()->setText(" more");
    m_dlg.PasteAgentText();
    EXPECT_EQ(m_dlg.NoteText()->GetPlainText(), QString("captured text more"));

    // Without the request the next showing starts empty, in the note font.
    Button(m_dlg, CEditNoteDlg::IDC_BOLD)->click();
    // The bold set by the click above is left in force, to show that the next opening drops it.
    Type(m_dlg, "bold");
    Open(m_dlg, &m_newNote);
    EXPECT_TRUE(m_dlg.NoteText()->GetPlainText().isEmpty());
    Type(m_dlg, "plain");
    EXPECT_LT(CharAt(m_dlg.NoteText(), 1).fontWeight(), QFont::Bold);
}

// A capture of a binary or very long selection: the editor says what it cut,
// and the stored note holds no control byte that would end its text early.
TEST_F(EditNote, ALongCaptureIsCutWithAMessageAndLosesItsControlBytes)
{
    // The text has 5 + 1 + 6 + 1 + 1 + 4 + 40000 = 40018 characters. The NUL and the character 1
    // are dropped and the tab stays, so 40016 are counted; 31000 are kept and 9016 are left out,
    // the number in the message.
    QString captured = QStringLiteral("start");
    captured += QChar(0);
    captured += QStringLiteral("middle\x01\tend ");
    captured += QString(40000, u'x');
    QApplication::clipboard()->setText(captured);
    m_prompts.AnswerBox(IDOK);
    Open(m_dlg, &m_newNote, CNote(), true);
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QStringLiteral("Text Too Long"));
    EXPECT_TRUE(
        m_prompts.calls[0].text.contains(QStringLiteral("at most 31,000 characters, so the last 9,016 "
                                                        "characters of the text were left out")))
        << m_prompts.calls[0].text.toStdString();
    EXPECT_EQ(m_dlg.NoteText()->GetTextLength(), 31000);

    Button(m_dlg, CEditNoteDlg::IDC_SAVE)->click();
    ASSERT_EQ(m_dlg.result(), int(IDOK));
    CNoteList file;
    file.ReadNoteFile(m_newNote.GetFilePath());
    ASSERT_EQ(file.GetCount(), 1);
    const QString stored = file.GetAt(0)->m_strPlainText.ToString();
    EXPECT_EQ(stored.size(), 31000);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("startmiddle\tend x"))) << stored.left(20).toStdString();
}

TEST_F(EditNote, LayoutFollowsTheClientSize)
{
    Open(m_dlg, &m_newNote);
    m_dlg.resize(1100, 800);
    using D = CEditNoteDlg;
    const QRect source = Geometry(m_dlg, D::IDC_GRP_SOURCE);
    const QRect note = Geometry(m_dlg, D::IDC_GRP_NOTE_TEXT);
    const QRect text = Geometry(m_dlg, D::IDC_NOTE_TEXT);
    const QRect spell = Geometry(m_dlg, D::IDC_NO_SPELL_CHECK);
    const QRect categories = Geometry(m_dlg, D::IDC_GRP_CATEGORIES);
    const QRect keyWords = Geometry(m_dlg, D::IDC_GRP_KEY_WORDS);
    const QRect attachments = Geometry(m_dlg, D::IDC_GRP_ATTACHMENTS);
    const QRect lastEdit = Geometry(m_dlg, D::IDC_GRP_LAST_EDIT);
    const QRect save = Geometry(m_dlg, D::IDC_SAVE);
    const QRect cancel = Geometry(m_dlg, D::IDC_CANCEL);
    const QRect size = Geometry(m_dlg, D::IDC_FONT_SIZE);
    const QRect face = Geometry(m_dlg, D::IDC_FONT_FACE);
    const QRect preview = Geometry(m_dlg, D::IDC_SOURCE_PLACE);

    // Right and bottom edges are exclusive here, as in the layout rules.
    const auto right = [](const QRect& r) { return r.left() + r.width(); };
    // QRect::right() is left + width - 1, and bottom() likewise, so both edges are worked out
    // here.
    const auto bottom = [](const QRect& r) { return r.top() + r.height(); };
    EXPECT_EQ(right(source), 1100 - 17);
    EXPECT_EQ(source.top(), note.top());
    EXPECT_EQ(right(note), source.left() - 12);
    EXPECT_EQ(bottom(note), 800 - 33);
    // Built from two corner points, which both lie inside the rectangle: 11 off the outer edge
    // leaves a margin of 10 pixels. The 48 at the top leave room for the row of format boxes,
    // which starts at 19.
    EXPECT_EQ(text,
              QRect(QPoint(note.left() + 10, note.top() + 48), QPoint(right(note) - 11, bottom(note) - 11)));
    EXPECT_EQ(preview.left(), source.left() + 10);
    EXPECT_EQ(bottom(preview), bottom(source) - 50);
    EXPECT_EQ(Geometry(m_dlg, D::IDC_CHOOSE_SOURCE).top(), bottom(preview) + 8);
    EXPECT_EQ(spell.top(), bottom(note) + 3);
    EXPECT_EQ(spell.left(), note.left() + 1);
    // The size box ends in line with the text, and the face box is placed leftwards from it.
    EXPECT_EQ(right(size), right(text));
    EXPECT_EQ(size.top(), note.top() + 19);
    EXPECT_EQ(right(face), size.left() - 10);
    EXPECT_EQ(categories.top(), bottom(source) + 8);
    EXPECT_EQ(keyWords.top(), bottom(categories) + 9);
    EXPECT_EQ(attachments.top(), bottom(keyWords) + 8);
    EXPECT_EQ(lastEdit.left(), right(attachments) + 10);
    EXPECT_EQ(right(lastEdit), right(categories));
    // The lower edge of both buttons lies on the middle of the spell check box.
    EXPECT_EQ(bottom(cancel), spell.top() + spell.height() / 2);
    EXPECT_EQ(bottom(save), bottom(cancel));
    EXPECT_EQ(cancel.left(), attachments.left() + 1);
    EXPECT_EQ(right(save), right(lastEdit) + 1);
    EXPECT_EQ(save.size(), QSize(90, 30));

    // Never smaller than 960 x 670.
    m_dlg.resize(500, 400);
    EXPECT_EQ(m_dlg.size(), QSize(960, 670));
}

TEST_F(EditNote, UnderADarkSchemeTheNoteStaysWhitePaperAndTheButtonsReadable)
{
    // The scheme is there before the program makes its windows.
    const ScopedDarkScheme dark;
    // Built here rather than taken from the fixture, whose m_dlg was made before the scheme.
    ScriptedEditNoteDlg dlg;
    CNote note;
    note.m_nId = 5;
    // No colour table and no colour in the text, so the editor's default colour is the one tested.
    note.m_strRtf =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Words in the default colour\\par}");
    note.m_strPlainText = QStringLiteral("Words in the default colour");
    Open(dlg, &note);
    dlg.resize(1000, 700);
    // Lets the resize and the painting settle before the widgets are grabbed.
    QApplication::processEvents();

    // The text, dark on white.
    QWidget* page = dlg.NoteText()->viewport();
    const QImage text = page->grab().toImage();
    // Right of the caret, which may be drawn in another colour.
    const QRect caret = dlg.NoteText()->cursorRect(QTextCursor(dlg.NoteText()->document()));
    const QRect words(caret.right() + 2, caret.top(), page->width() / 2, caret.height());
    EXPECT_EQ(ScopedDarkScheme::Background(text, words), QColor(Qt::white));
    EXPECT_GT(ScopedDarkScheme::Contrast(text, words), 7.0);

    // The glyphs of the format bar stand out from their buttons.
    using D = CEditNoteDlg;
    for (int id :
         {D::IDC_BOLD, D::IDC_ITALIC, D::IDC_UNDERLINE, D::IDC_TEXT_COLOR, D::IDC_HIGHLIGHT, D::IDC_BULLETS,
          D::IDC_ALIGN_LEFT, D::IDC_ALIGN_CENTER, D::IDC_ALIGN_RIGHT, D::IDC_NUMBERING})
    {
        const QImage face = Button(dlg, id)->grab().toImage();
        // Five pixels on each side are left out, so the button's border does not count as
        // contrast.
        EXPECT_GT(ScopedDarkScheme::Contrast(face, face.rect().adjusted(5, 5, -5, -5)), 3.0) << id;
    }

    // The rest of the dialog keeps the scheme.
    const QImage keyWords = dlg.GetDlgItem(D::IDC_KEY_WORDS)->grab().toImage();
    EXPECT_EQ(ScopedDarkScheme::Background(keyWords, keyWords.rect().adjusted(3, 3, -3, -3)),
              ScopedDarkScheme::Base());
}

TEST_F(EditNote, AnEditorDestroyedWhileShownHearsNothingFromItsControls)
{
    // The font boxes report a close-up whenever the dialog hides, its
    // destruction included; the editor would then restore the selection that
    // the face box's drop-down remembered, on an object no longer an editor.
    auto dlg = std::make_unique<CEditNoteDlg>();
    Open(*dlg, &m_newNote);
    Type(*dlg, "alpha beta");
    CNoteEditCtrl* text = dlg->NoteText();
    Select(text, 0, 5);
    emit qobject_cast<CEditNoteComboBox*>(dlg->GetDlgItem(CEditNoteDlg::IDC_FONT_FACE))->droppedDown();
    // Moves the caret away, so that bringing the old selection back would change the position and
    // be counted.
    Select(text, 10, 10);

    // During destruction an object loses its derived types step by step; once the CEditNoteDlg
    // part is gone, qobject_cast on the QObject pointer gives null. That is how the slot tells a
    // late signal from an earlier one.
    const QObject* editor = dlg.get();
    int late = 0;
    // The context of the connection; it outlives the reset below, so the slot stays connected
    // while the text control still exists.
    QObject watch;
    QObject::connect(text, &QTextEdit::cursorPositionChanged, &watch,
                     [&]
                     {
                         if (!qobject_cast<const CEditNoteDlg*>(editor))
                             ++late;
                     });
    // Destroys the dialog while it is visible; text must not be used after this.
    dlg.reset();
    EXPECT_EQ(late, 0);
}
