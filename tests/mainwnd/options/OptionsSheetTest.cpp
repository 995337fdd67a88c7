/*
 * Works the options sheet with clicks and key presses and checks where the results arrive: in the
 * controls, in the members of the running application and in the settings file. The fixture starts
 * the application and shows the sheet anew for each test, so a test begins from the defaults. A
 * refresh of the cards is seen as a timer left pending on the main frame; tests that look for one
 * first run OnTimer by hand to clear it. A modal dialog is answered by a handler registered before
 * the click that opens it.
 */
#include "OptionsTestSupport.h"

#include "widgets/FontChooserDlg.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/WidgetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace OptionsTest;

namespace
{
using OptionsSheet = OptionsFixture;

// The selection makes the typed digits replace the old number; with nothing selected, a 3 typed
// into a box showing 15 would be added to it. Return then ends the editing, which is when the
// range is applied.
void TypeSize(QSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}
} // namespace

TEST_F(OptionsSheet, ThreePagesAndOneButtonThatCloses)
{
    EXPECT_EQ(m_sheet->windowTitle(), QString("Options"));
    ASSERT_EQ(m_sheet->m_tabPages->count(), 3);
    EXPECT_EQ(m_sheet->m_tabPages->tabText(0), QString("< General >"));
    EXPECT_EQ(m_sheet->m_tabPages->tabText(1), QString("< Agent >"));
    EXPECT_EQ(m_sheet->m_tabPages->tabText(2), QString("< Spell Checker >"));
    EXPECT_EQ(m_sheet->m_btnOK->text(), QString("OK"));
    // Sized to its bitmap, its right and bottom edges where the sheet put them.
    const QRect button = m_sheet->m_btnOK->geometry();
    EXPECT_EQ(button.size(), QSize(90, 30));
    // QRect::right() is left + width - 1, so a button 90 wide at x = 100 reports 189. The added 1
    // gives the true edge, and the same goes for bottom() below.
    EXPECT_EQ(button.right() + 1, m_sheet->width() - 12);
    EXPECT_EQ(button.bottom() + 1, m_sheet->height() - 10 - 25);
    EXPECT_GT(button.top(), m_sheet->m_tabPages->geometry().bottom());
    QTest::mouseClick(m_sheet->m_btnOK, Qt::LeftButton);
    EXPECT_FALSE(m_sheet->isVisible());
    EXPECT_EQ(m_sheet->result(), int(QDialog::Accepted));
}

TEST_F(OptionsSheet, TheEditOptionsCommandShowsTheSheet)
{
    // Registered before the command is sent, because OnCommand returns only after the modal sheet
    // has closed. The handler has to close it, or the test would wait for good.
    WidgetTest::OnNextModal<COptionsPropSheet>(
        [](COptionsPropSheet* sheet)
        {
            EXPECT_EQ(sheet->windowTitle(), QString("Options"));
            EXPECT_EQ(sheet->m_tabPages->currentIndex(), 0);
            sheet->m_btnOK->click();
        });
    EXPECT_TRUE(m_app->MainFrame()->OnCommand(32776));
}

TEST_F(OptionsSheet, GeneralBoxesActAtOnceAndAreKept)
{
    COptGeneralPg* page = m_sheet->m_pgGeneral;
    struct Case
    {
        QCheckBox* box;
        const char* entry;
        int CNotesApp::*member;
        bool refreshes;
    };
    const Case cases[] = {
        {page->m_chkShowSources, "ShowSources", &CNotesApp::m_nShowSources, true},
        {page->m_chkSourceTop, "SourceTop", &CNotesApp::m_nSourceTop, true},
        {page->m_chkShowCats, "ShowCats", &CNotesApp::m_nShowCats, true},
        {page->m_chkCatsTop, "CatsTop", &CNotesApp::m_nCatsTop, true},
        {page->m_chkCheckUpdates, "CheckForUpdates", &CNotesApp::m_nCheckForUpdates, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // Two clicks test both directions and leave the box as it was found. Later cases rely on
        // that: with ShowSources left off, SourceTop would be greyed and its click would do
        // nothing.
        for (int round = 0; round < 2; ++round)
        {
            // Clears a refresh still pending from before, so that one seen after the click comes
            // from that click.
            m_app->MainFrame()->OnTimer(CMainFrame::TIMER_RECALC_CARDS);
            ASSERT_FALSE(CardsRefreshed());
            const bool before = c.box->isChecked();
            Click(c.box);
            ASSERT_NE(c.box->isChecked(), before);
            EXPECT_EQ((*m_app).*c.member, int(c.box->isChecked()));
            EXPECT_EQ(Stored(c.entry).toInt(), int(c.box->isChecked()));
            EXPECT_EQ(CardsRefreshed(), c.refreshes);
        }
    }
}

TEST_F(OptionsSheet, HidingSourcesOrCategoriesGreysTheirOptions)
{
    COptGeneralPg* page = m_sheet->m_pgGeneral;
    ASSERT_TRUE(page->m_chkShowSources->isChecked());
    EXPECT_TRUE(page->m_chkSourceTop->isEnabled());
    Click(page->m_chkShowSources);
    EXPECT_FALSE(page->m_chkSourceTop->isEnabled());
    EXPECT_FALSE(page->m_editSourceSize->isEnabled());
    EXPECT_TRUE(page->m_chkCatsTop->isEnabled());
    Click(page->m_chkShowCats);
    EXPECT_FALSE(page->m_chkCatsTop->isEnabled());

    // A stored "off" shows greyed from the start.
    m_sheet.reset();
    // Reads its state from the settings file. The checks go through again, because page was taken
    // from the sheet just released and must not be used any more.
    COptionsPropSheet again(QStringLiteral("Options"), nullptr, 0);
    again.OnInitDialog();
    EXPECT_FALSE(again.m_pgGeneral->m_chkShowSources->isChecked());
    EXPECT_FALSE(again.m_pgGeneral->m_editSourceSize->isEnabled());
    EXPECT_FALSE(again.m_pgGeneral->m_chkCatsTop->isEnabled());
}

TEST_F(OptionsSheet, SourceSizeIsHeldToItsRangeWhenEditingFinishes)
{
    QSpinBox* size = m_sheet->m_pgGeneral->m_editSourceSize;
    EXPECT_EQ(size->value(), 15);
    struct Case
    {
        const char* typed;
        int kept;
    };
    // The range is 5 to 100: 3 is raised to 5, 250 is lowered to 100, 12 and 50 stay. The 50 has
    // to come last, since the check after the loop expects it as the value still in force.
    for (const Case c : {Case{"3", 5}, Case{"250", 100}, Case{"12", 12}, Case{"50", 50}})
    {
        SCOPED_TRACE(c.typed);
        m_app->MainFrame()->OnTimer(CMainFrame::TIMER_RECALC_CARDS);
        TypeSize(size, QString::fromLatin1(c.typed));
        EXPECT_EQ(size->value(), c.kept);
        EXPECT_EQ(m_app->m_nSourceSize, c.kept);
        EXPECT_EQ(Stored("SourceSize").toInt(), c.kept);
        EXPECT_TRUE(CardsRefreshed());
    }
    // Typing goes digit by digit without being corrected on the way.
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("1"));
    EXPECT_EQ(size->text(), QString("1"));
    // The 1 lies below the minimum of 5 but stays in the field, while the application keeps 50
    // until the editing is finished.
    EXPECT_EQ(m_app->m_nSourceSize, 50);
    QTest::keyClick(size, Qt::Key_Up);
    EXPECT_GE(size->value(), 5);
    size->setValue(100);
    QTest::keyClick(size, Qt::Key_Up);
    EXPECT_EQ(size->value(), 100);
}

TEST_F(OptionsSheet, NoteFontIsOfferedWithoutEffectsAndSavedOnOk)
{
    Profile::WriteProfileInt("EditTextFont", "Weight", 700);
    WidgetTest::OnNextModal<CFontChooserDlg>(
        [](CFontChooserDlg* dialog)
        {
            // isVisibleTo asks whether the box would show once its dialog does, so the answer does
            // not depend on the dialog being on screen already.
            EXPECT_FALSE(dialog->ColorBox()->isVisibleTo(dialog));
            EXPECT_FALSE(dialog->UnderlineBox()->isVisibleTo(dialog));
            dialog->SizeBox()->setCurrentText("24");
            dialog->accept();
        });
    QTest::mouseClick(m_sheet->m_pgGeneral->m_btnEditFont, Qt::LeftButton);
    // The stored weight stands; the default face and the new size are kept.
    EXPECT_EQ(Stored("Weight", "EditTextFont").toInt(), 700);
    // 24 points at 96 dots per inch are 24 * 96 / 72 = 32 pixels; the minus sign marks a character
    // height, as in a Windows LOGFONT.
    EXPECT_EQ(Stored("Height", "EditTextFont").toInt(), -32);
    EXPECT_EQ(Stored("FaceName", "EditTextFont").toString(), QString("Times New Roman"));

    // Cancel keeps the section as it was.
    WidgetTest::OnNextModal<CFontChooserDlg>(
        [](CFontChooserDlg* dialog)
        {
            dialog->SizeBox()->setCurrentText("8");
            dialog->reject();
        });
    QTest::mouseClick(m_sheet->m_pgGeneral->m_btnEditFont, Qt::LeftButton);
    EXPECT_EQ(Stored("Height", "EditTextFont").toInt(), -32);
}

TEST_F(OptionsSheet, ImageTitleFontTakesEffectsAndRefreshesTheCards)
{
    m_app->MainFrame()->OnTimer(CMainFrame::TIMER_RECALC_CARDS);
    WidgetTest::OnNextModal<CFontChooserDlg>(
        [](CFontChooserDlg* dialog)
        {
            EXPECT_TRUE(dialog->ColorBox()->isVisibleTo(dialog));
            // The application's caption font: underlined by default.
            EXPECT_TRUE(dialog->UnderlineBox()->isChecked());
            dialog->ColorBox()->setCurrentIndex(9);
            dialog->accept();
        });
    QTest::mouseClick(m_sheet->m_pgGeneral->m_btnImgTitleFont, Qt::LeftButton);
    EXPECT_EQ(Stored("Red", "ImgTitleFont").toInt(), 255);
    EXPECT_EQ(Stored("Height", "ImgTitleFont").toInt(), 20);
    EXPECT_EQ(m_app->m_fontImgTitle.m_crText, RGB(255, 0, 0));
    EXPECT_TRUE(CardsRefreshed());
}

TEST_F(OptionsSheet, ASettingsFileThatCannotBeWrittenIsReportedOnce)
{
    m_prompts.AnswerBox(IDOK);
    {
        const TestSupport::ScopedUnwritableProfile unwritable(m_Dir.path());
        Click(m_sheet->m_pgGeneral->m_chkShowCats);
        Click(m_sheet->m_pgGeneral->m_chkCatsTop);
    }
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("Options Not Saved"));
    // The change applies all the same.
    EXPECT_EQ(m_app->m_nShowCats, 0);
}
