/*
 * Checks that the spell checker page acts at once on its own controls, the settings file, the
 * application's members and a note editor that is already open. Tests of the marking open the
 * editor first and compare the page's choice with what the editor's highlighter reports. The two
 * dialogs behind the page's buttons work on the spelling service that GetSpellService returns, so
 * their effect is read from that service and from the files it writes.
 */
#include "OptionsTestSupport.h"

#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NoteEditCtrl.h"
#include "mainwnd/NoteHighlighter.h"
#include "mainwnd/SpellOptionsDlg.h"
#include "mainwnd/UserDictionaryDlg.h"
#include "platform/spell/SpellService.h"
#include "widgets/ColorComboBox.h"
#include "widgets/WidgetTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace OptionsTest;

namespace
{
class SpellPage : public OptionsFixture
{
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        m_page = m_sheet->m_pgSpellChk;
    }
    void TearDown() override
    {
        // The editor dialog is a member of the application and was given the address of m_note, so
        // it is closed before the base class shuts the application down.
        if (m_app && m_app->m_dlgEditNote.isVisible())
            m_app->m_dlgEditNote.done(0);
        OptionsFixture::TearDown();
    }
    void OpenEditor()
    {
        // SetNote comes first, so that the dialog has its note when OnInitDialog runs.
        m_app->m_dlgEditNote.SetNote(nullptr, &m_note, CNote(), false);
        m_app->m_dlgEditNote.OnInitDialog();
        m_app->m_dlgEditNote.show();
    }
    CNoteHighlighter* Marks() const { return m_app->m_dlgEditNote.NoteText()->Highlighter(); }

    OptSpellChkPg* m_page = nullptr;
    CNote m_note;
};
} // namespace

TEST_F(SpellPage, SwitchingTheCheckOffGreysTheOptionsAndTheOpenEditorFollows)
{
    OpenEditor();
    ASSERT_TRUE(m_app->m_dlgEditNote.NoteText()->HasSpellHook());
    const QList<QWidget*> options = {
        m_page->m_grpOptions,    m_page->m_btnMoreOptions, m_page->m_btnUserDict,
        m_page->m_chkMarkBold,   m_page->m_chkMarkItalics, m_page->m_chkMarkUnderline,
        m_page->m_chkMarkStrike, m_page->m_cmbMarkColor,   m_page->m_stcMarkColor};
    // The box that switches the check is left out of the list above: it has to stay enabled, or
    // the second click could not turn the check on again.
    Click(m_page->m_chkEnableSpell);
    EXPECT_EQ(Stored("EnableSpellCheck").toInt(), 0);
    EXPECT_EQ(m_app->m_nEnableSpellCheck, 0);
    for (QWidget* control : options)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(m_app->m_dlgEditNote.NoteText()->HasSpellHook());

    Click(m_page->m_chkEnableSpell);
    EXPECT_EQ(Stored("EnableSpellCheck").toInt(), 1);
    for (QWidget* control : options)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(m_app->m_dlgEditNote.NoteText()->HasSpellHook());
}

TEST_F(SpellPage, MarkStyleChangesAtOnceInTheOpenEditor)
{
    OpenEditor();
    struct Case
    {
        QCheckBox* box;
        const char* entry;
        // The bit of this style in m_nSpellMarkFlags. The bits combine: bold and underline
        // together are 2 | 8 = 10, and adding italics gives 14.
        int flag;
    };
    const Case cases[] = {
        {m_page->m_chkMarkBold, "MarkBold", 2},
        {m_page->m_chkMarkItalics, "MarkItalics", 4},
        {m_page->m_chkMarkUnderline, "MarkUnderline", 8},
        {m_page->m_chkMarkStrike, "MarkStrike", 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // Worked out before the click, so that the loop holds whatever the default of each box is.
        const bool on = !c.box->isChecked();
        Click(c.box);
        EXPECT_EQ(Stored(c.entry).toInt(), int(on));
        EXPECT_EQ((m_app->m_nSpellMarkFlags & c.flag) != 0, on);
        // Compares the full value, so a highlighter that took over this bit and lost the others
        // would fail too.
        EXPECT_EQ(Marks()->MarkFlags(), m_app->m_nSpellMarkFlags);
    }
    EXPECT_EQ(m_page->m_cmbMarkColor->currentIndex(), 9);
    m_page->m_cmbMarkColor->setCurrentIndex(4);
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit m_page->m_cmbMarkColor->activated(4);
    EXPECT_EQ(Stored("MarkSelColor").toInt(), 4);
    EXPECT_EQ(m_app->m_crSpellMarkColor, CColorComboBox::ColorFromIndex(4));
    EXPECT_EQ(Marks()->MarkColor(), CColorComboBox::ColorFromIndex(4));
}

TEST_F(SpellPage, MoreOptionsSetsWhatTheSpellingServiceSkips)
{
    SpellService* service = CNoteEditCtrl::GetSpellService();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(service->Option(SpellOption::IgnoreAllCapsWords));
    WidgetTest::OnNextModal<CSpellOptionsDlg>(
        [](CSpellOptionsDlg* dialog)
        {
            dialog->OptionBox(SpellOption::IgnoreAllCapsWords)->setChecked(false);
            dialog->reject();
        });
    QTest::mouseClick(m_page->m_btnMoreOptions, Qt::LeftButton);
    EXPECT_TRUE(service->Option(SpellOption::IgnoreAllCapsWords));

    WidgetTest::OnNextModal<CSpellOptionsDlg>(
        [](CSpellOptionsDlg* dialog)
        {
            dialog->OptionBox(SpellOption::IgnoreAllCapsWords)->setChecked(false);
            dialog->accept();
        });
    QTest::mouseClick(m_page->m_btnMoreOptions, Qt::LeftButton);
    EXPECT_FALSE(service->Option(SpellOption::IgnoreAllCapsWords));
    EXPECT_TRUE(service->Option(SpellOption::IgnoreDomainNames));
    // Kept in the service's options file beside the programs.
    SpellService reread;
    // A second service that gets its options from this file shows that the change was written and
    // not just made in memory.
    reread.SetOptionsFile(m_strFolder + QStringLiteral("/sscesets.ini"));
    EXPECT_FALSE(reread.Option(SpellOption::IgnoreAllCapsWords));
    EXPECT_TRUE(reread.Option(SpellOption::IgnoreDomainNames));
}

TEST_F(SpellPage, UserDictionaryAddsAndRemovesWords)
{
    SpellService* service = CNoteEditCtrl::GetSpellService();
    ASSERT_NE(service, nullptr);
    m_prompts.AnswerBox(IDOK);
    WidgetTest::OnNextModal<CUserDictionaryDlg>(
        [service](CUserDictionaryDlg* dialog)
        {
            dialog->m_editWord->setText(QStringLiteral("Tallowinish"));
            QTest::keyClick(dialog->m_editWord, Qt::Key_Return);
            EXPECT_TRUE(service->UserWords().contains("Tallowinish"));
            ASSERT_EQ(dialog->m_lstWords->count(), 1);
            EXPECT_EQ(dialog->m_lstWords->item(0)->text(), QString("Tallowinish"));
            EXPECT_TRUE(dialog->m_editWord->text().isEmpty());
            // Two words are refused with the service's reason.
            dialog->m_editWord->setText(QStringLiteral("two words"));
            dialog->m_btnAdd->click();
            EXPECT_EQ(dialog->m_lstWords->count(), 1);
            // A row is selected first, since Remove needs one to act on; with the list empty the
            // button is greyed.
            dialog->m_lstWords->setCurrentRow(0);
            dialog->m_btnRemove->click();
            EXPECT_EQ(dialog->m_lstWords->count(), 0);
            EXPECT_FALSE(dialog->m_btnRemove->isEnabled());
            // Words are added and removed while the dialog is open, so rejecting it does not bring
            // the removed word back.
            dialog->reject();
        });
    QTest::mouseClick(m_page->m_btnUserDict, Qt::LeftButton);
    EXPECT_FALSE(service->UserWords().contains("Tallowinish"));
    EXPECT_FALSE(TestSupport::ReadAll(service->UserWordsPath()).contains("Tallowinish"));
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("User Dictionary"));
}
