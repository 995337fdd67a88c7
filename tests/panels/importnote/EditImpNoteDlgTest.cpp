/*
 * Drives the import note viewer CEditImpNoteDlg on one made-up archive note and checks what it
 * shows, what it writes back and which attachments it opens. The fixture holds the note, and Open
 * hands the dialog a pointer to it, so a save shows up in m_note while a refused or cancelled one
 * leaves it alone. Message boxes are answered from ScriptedPrompts, whose answers are queued
 * before the click or call that raises the box. Attachment files live in the ImportTemp folder of
 * a scoped data root, and UrlCatcher records what would go to the desktop.
 */
#include "panels/EditImpNoteDlg.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "common/UrlCatcher.h"
#include "mainwnd/AttachmentsDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NotesApp.h"
#include "panels/CategoryTreeCtrl.h"
#include "panels/SourcePreviewWnd.h"
#include "panels/importnote/ImportNoteFixtures.h"
#include "platform/Profile.h"
#include "widgets/NotificationDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
CAttachment Attached(const QString& title, const QString& storedName, int type)
{
    CAttachment a;
    a.m_strTitle = title;
    a.m_strStoredFileName = storedName;
    a.m_strAttachedFileName = title + ".orig";
    a.m_nType = type;
    return a;
}

// An archive note as the import list holds it: its source with its own authors.
CNote ArchiveNote()
{
    CNote note;
    note.m_nId = 17;
    note.m_strGuid = QStringLiteral("{ARCHIVE-NOTE}");
    note.m_strPlainText = QStringLiteral("Tide tables of the north coast");
    note.m_strRtf = ImportNoteFixtures::RtfOf(note.m_strPlainText);
    note.m_strKeyWords = QStringLiteral("tides, coast");
    note.m_dtModified = OleDate(2019, 4, 2, 9, 30, 0);
    // The reset comes first and leaves the levels unassigned; the next call then fills level 0
    // alone, so the deeper levels are free for the save test to type into.
    note.m_Categories.Reset(true);
    note.m_Categories.SetLevel(
        CCategoryLevel(0, QStringLiteral("Geography"), QStringLiteral("<UNASSIGNED>")));
    note.m_Source.m_nId = 40;
    note.m_Source.m_nType = SourceBook;
    note.m_Source.m_strGuidKey = QStringLiteral("{SOURCE-KEY}");
    note.m_Source.m_Fields.SetAt(0, QStringLiteral("Coastal Waters"));
    // Id 3 links the source to the author added below, who carries the same id. It belongs to the
    // archive's numbering and means nothing in the app's author table.
    note.m_Source.m_AuthorIds.AddTail(3);
    CAuthor author;
    author.m_nId = 3;
    author.m_strFirst = QStringLiteral("Maren");
    author.m_strLast = QStringLiteral("Oskarsdottir");
    note.m_Source.m_Authors.AddAuthor(author);
    note.m_Attachments.Add(
        Attached(QStringLiteral("Chart"), QStringLiteral("0000001.pdf"), CAttachment::TypePdf));
    note.m_Attachments.Add(
        Attached(QStringLiteral("Tool"), QStringLiteral("0000002.sh"), CAttachment::TypeCode));
    return note;
}

class ImportNoteViewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        m_app = std::make_unique<CNotesApp>();
        m_app->m_dlgBusy = m_busy = new CNotificationDlg;
        // The highest id in use matches the one stored author, which makes 51 the next free id;
        // the preview test counts on that number.
        m_app->m_nMaxAuthorID = 50;
        CAuthor known;
        known.m_nId = 50;
        known.m_strLast = QStringLiteral("Known");
        m_app->m_Authors.AddAuthor(known);
        // A failed assertion here ends SetUp and GoogleTest skips the test body, but TearDown
        // still runs.
        ASSERT_TRUE(QDir().mkpath(m_root.Path("Data Files/ImportTemp")));
        m_note = ArchiveNote();
    }

    void TearDown() override
    {
        // The app holds this as a plain pointer and the fixture deletes it. Dialogs opened in a
        // test are locals of its body, so they are gone by now.
        delete m_busy;
        m_app.reset();
        Profile::Open()->clear();
    }

    QString Unpacked(const QString& name) const { return m_root.Path("Data Files/ImportTemp/" + name); }

    // Runs OnInitDialog by hand and shows the dialog without a modal loop, so control comes back
    // to the test, which then clicks the buttons itself. Being shown matters for the later
    // isVisible checks and the mouse click in the tree.
    std::unique_ptr<CEditImpNoteDlg> Open()
    {
        auto dlg = std::make_unique<CEditImpNoteDlg>(nullptr, &m_note);
        dlg->OnInitDialog();
        dlg->show();
        return dlg;
    }

    static QAbstractButton* Button(const CEditImpNoteDlg& dlg, int id)
    {
        return qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
    }

    // textCursor returns a copy that carries the selection just made, and insertText replaces a
    // selection. An empty text therefore simply deletes the old one.
    static void ReplaceText(CEditImpNoteDlg& dlg, const QString& text)
    {
        dlg.NoteText()->selectAll();
        dlg.NoteText()->textCursor().insertText(text);
    }

    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    std::unique_ptr<CNotesApp> m_app;
    CNotificationDlg* m_busy = nullptr;
    CNote m_note;
};
} // namespace

TEST_F(ImportNoteViewer, ShowsTheArchiveNote)
{
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QString("View/Edit Import Note"));
    EXPECT_EQ(dlg->NoteText()->GetPlainText(), m_note.m_strPlainText);
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->GetDlgItem(CEditImpNoteDlg::IDC_KEY_WORDS))->text(),
              QString("tides, coast"));
    EXPECT_EQ(qobject_cast<QLabel*>(dlg->GetDlgItem(CEditImpNoteDlg::IDC_LAST_EDIT))->text(),
              QString("04/02/2019  -  09:30:00 AM"));
    EXPECT_FALSE(dlg->GetDlgItem(CEditImpNoteDlg::IDC_LEVEL_COMBO)->isEnabled());
    EXPECT_FALSE(dlg->GetDlgItem(CEditImpNoteDlg::IDC_LEVEL_CAPTION)->isEnabled());
    EXPECT_EQ(dlg->CategoryTree()->WorkingCategories().LevelName(0), QString("Geography"));

    CAttachmentsListCtrl* list = dlg->AttachmentList();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(1, 0)->text(), QString("Tool"));
    EXPECT_EQ(list->item(1, 1)->text(), QString("Tool.orig"));
    // The row data holds the attachment's number counted from 1, not the row index: row 1 carries
    // 2.
    EXPECT_EQ(list->item(1, 0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(list->columnWidth(0), 270);
    EXPECT_EQ(list->columnWidth(1), list->width() - 274);
}

TEST_F(ImportNoteViewer, ThePreviewCitesTheArchiveAuthorsWithoutTouchingTheAuthorTable)
{
    auto dlg = Open();
    const CSource& shown = dlg->SourcePreview()->Source();
    ASSERT_EQ(shown.m_AuthorIds.GetCount(), 1);
    // The preview works on a copy in which archive id 3 became 51, one above the app's highest id
    // 50, so it cannot be mistaken for a stored author.
    EXPECT_EQ(shown.m_AuthorIds.GetAt(0), 51u);
    EXPECT_TRUE(shown.m_strCitation.contains("Oskarsdottir")) << shown.m_strCitation.toStdString();
    EXPECT_EQ(m_app->m_Authors.GetCount(), 1);
    EXPECT_EQ(m_app->m_nMaxAuthorID, 50);
    // The note itself keeps the archive's own ids.
    EXPECT_EQ(dlg->GetNote().m_Source.m_AuthorIds.GetAt(0), 3u);
}

TEST_F(ImportNoteViewer, SaveWritesTheChangesIntoTheImportNoteAndStampsItNow)
{
    auto dlg = Open();
    ReplaceText(*dlg, "Tide tables, corrected");
    qobject_cast<QLineEdit*>(dlg->GetDlgItem(CEditImpNoteDlg::IDC_KEY_WORDS))->setText("  tides, charts ");
    // Level 2 is typed in place in the category tree.
    CCategoryTreeCtrl* tree = dlg->CategoryTree();
    // ChainItem counts from 0, so this is the second level. The click goes to the viewport because
    // that is the widget which receives a scroll area's mouse events.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->LabelRect(tree->ChainItem(1)).center());
    ASSERT_TRUE(tree->LevelCombo()->isVisible());
    // No Enter follows, and a click() from code moves no focus, so the save has to take in the
    // text while its edit box is still open.
    QTest::keyClicks(tree->LevelCombo()->lineEdit(), "Tides");
    // The stamp cannot be known in advance, so it is fenced in by the clock read just before and
    // just after the click.
    const qint64 before = OleDate::CurrentTime().ToSeconds();
    Button(*dlg, CEditImpNoteDlg::IDC_SAVE)->click();
    const qint64 after = OleDate::CurrentTime().ToSeconds();

    EXPECT_EQ(dlg->result(), int(IDOK));
    EXPECT_EQ(m_note.m_strPlainText, QString("Tide tables, corrected"));
    EXPECT_TRUE(m_note.m_strRtf.ToString().contains("Tide tables, corrected"));
    EXPECT_EQ(m_note.m_strKeyWords, QString("tides, charts"));
    EXPECT_GE(m_note.m_dtModified.ToSeconds(), before);
    EXPECT_LE(m_note.m_dtModified.ToSeconds(), after);
    EXPECT_EQ(m_note.m_Categories.LevelName(0), QString("Geography"));
    EXPECT_EQ(m_note.m_Categories.LevelName(1), QString("Tides"));
    EXPECT_EQ(m_note.m_Categories.FindLevel(1)->m_strParentName, QString("Geography"));
    // What the viewer does not change stays as the archive had it.
    EXPECT_EQ(m_note.m_nId, 17);
    EXPECT_EQ(m_note.m_strGuid, QString("{ARCHIVE-NOTE}"));
    EXPECT_EQ(m_note.m_Source.m_strGuidKey, QString("{SOURCE-KEY}"));
    EXPECT_EQ(m_note.m_Attachments.GetCount(), 2);
}

TEST_F(ImportNoteViewer, CancelAnEmptyTextAndAnOversizedTextLeaveTheImportNoteAsItWas)
{
    const CNote original = m_note;
    {
        auto dlg = Open();
        ReplaceText(*dlg, "");
        m_prompts.AnswerBox(IDOK);
        Button(*dlg, CEditImpNoteDlg::IDC_SAVE)->click();
        ASSERT_EQ(m_prompts.calls.size(), 1);
        EXPECT_EQ(m_prompts.calls[0].text, QString("Note must contain some text."));
        EXPECT_EQ(m_prompts.calls[0].caption, QString("No Text In Note"));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(m_note.m_strPlainText, original.m_strPlainText);
    }
    {
        // A text no note file can hold is refused while it can still be shortened.
        auto dlg = Open();
        ReplaceText(*dlg, QString(40000, QChar(0x00E9)));
        m_prompts.AnswerBox(IDOK);
        Button(*dlg, CEditImpNoteDlg::IDC_SAVE)->click();
        // Two, because m_prompts lives in the fixture and still holds the call from the first
        // dialog.
        ASSERT_EQ(m_prompts.calls.size(), 2);
        EXPECT_EQ(m_prompts.calls[1].caption, QString("Note Too Large"));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(m_note.m_strPlainText, original.m_strPlainText);
    }
    auto dlg = Open();
    ReplaceText(*dlg, "Something else");
    Button(*dlg, CEditImpNoteDlg::IDC_CANCEL)->click();
    EXPECT_EQ(dlg->result(), int(IDCANCEL));
    EXPECT_EQ(m_note.m_strPlainText, original.m_strPlainText);
    EXPECT_EQ(m_note.m_strRtf, original.m_strRtf);
    EXPECT_EQ(m_note.m_strKeyWords, original.m_strKeyWords);
    EXPECT_EQ(m_note.m_dtModified, original.m_dtModified);
}

TEST_F(ImportNoteViewer, AttachmentsAreReadOnlyFromTheImportFolderItself)
{
    ASSERT_TRUE(TestSupport::WriteAll(Unpacked("0000001.pdf"), "%PDF-1.4\n%%EOF\n"));
    ASSERT_TRUE(QDir().mkpath(m_root.Path("Data Files/outside")));
    ASSERT_TRUE(QDir().mkpath(Unpacked("folder")));
    ASSERT_TRUE(TestSupport::WriteAll(m_root.Path("Data Files/outside/secret.pdf"), "%PDF-1.4\n"));
    // A real file one level up, so that ../secret.pdf is turned down for where it lies and not
    // because it is missing.
    ASSERT_TRUE(TestSupport::WriteAll(m_root.Path("Data Files/secret.pdf"), "%PDF-1.4\n"));
    // The link sits inside the import folder but its target does not, so a check of the name alone
    // would let it pass.
    ASSERT_TRUE(QFile::link(m_root.Path("Data Files/outside/secret.pdf"), Unpacked("linked.pdf")));
    auto dlg = Open();
    // Besides paths that lead out of the folder, the table tries names that fit no plain file in
    // it. The one with the embedded null character begins like a file that exists, so code that
    // stops at the null would find 0000001.pdf.
    const struct
    {
        QString stored;
        QString expected; // empty: refused
    } cases[] = {
        {"0000001.pdf", Unpacked("0000001.pdf")},
        {"../secret.pdf", ""},
        {"..\\..\\secret.pdf", ""},
        {m_root.Path("Data Files/outside/secret.pdf"), ""},
        {"linked.pdf", ""},
        {"folder", ""},
        {"", ""},
        {".", ""},
        {"..", ""},
        {QString("0000001.pdf") + QChar(0) + "x", ""},
        {"missing.pdf", ""},
    };
    for (const auto& c : cases)
    {
        const CAttachment a = Attached("T", c.stored, CAttachment::TypePdf);
        EXPECT_EQ(dlg->AttachmentFile(a), c.expected) << c.stored.toStdString();
    }
}

TEST_F(ImportNoteViewer, OpeningAnAttachmentRefusesProgramsAndMissingFiles)
{
    ASSERT_TRUE(TestSupport::WriteAll(Unpacked("0000001.pdf"), "%PDF-1.4\n%%EOF\n"));
    // The script exists on disk, so its refusal cannot be put down to a missing file.
    ASSERT_TRUE(TestSupport::WriteAll(Unpacked("0000002.sh"), "#!/bin/sh\necho hi\n"));
    m_note.m_Attachments.Add(Attached("Gone", "0000003.pdf", CAttachment::TypePdf));
    UrlCatcher desktop;
    auto dlg = Open();

    dlg->OpenAttachment(1);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), QFileInfo(Unpacked("0000001.pdf")).canonicalFilePath());

    m_prompts.AnswerBox(IDOK);
    m_prompts.AnswerBox(IDOK);
    dlg->OpenAttachment(2);
    dlg->OpenAttachment(3);
    ASSERT_EQ(m_prompts.calls.size(), 2);
    EXPECT_TRUE(m_prompts.calls[0].text.contains("is a program or a script"));
    EXPECT_TRUE(m_prompts.calls[1].text.contains("is missing"));
    EXPECT_EQ(desktop.opened.size(), 1);
}
