/*
 * Tests the sign-up dialog and the calls that report a first start, an update or an uninstall, by
 * looking at what the log service receives. A test queues the server's answers, arranges for a
 * function to operate the dialog once it is open, and only then makes the call, which does not
 * return until the dialog is done. The received requests are then turned into short strings and
 * compared in order. The profile is cleared around each fixture test, so identifiers never carry
 * over from one to the next.
 */
#include "OnlineFixture.h"
#include "common/ScriptedPrompts.h"
#include "online/GetEmailDlg.h"
#include "online/OrvOnline.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using namespace OnlineTest;

namespace
{
class Reports : public OnlineFixture
{
protected:
    // Queues one empty success answer for each entry a test expects. It has to run before the call
    // that sends them.
    void AcceptEntries(int count)
    {
        for (int i = 0; i < count; ++i)
            m_server.Queue(LoopbackSoapServer::Answer(kActionLogNs, "AddActionLogEntry", ""));
    }
    // "ActionName: AdditionalDetails" of every entry the log received.
    QStringList Entries() const
    {
        QStringList entries;
        for (const LoopbackSoapServer::Request& r : m_server.requests)
        {
            const SoapRequest parsed = ParseRequest(r.body);
            // The fields are read by position: application, action, details. A missing one gives
            // an empty string, so a short request shows up as a failed comparison.
            EXPECT_EQ(parsed.fields.value(0), "ApplicationName=Tallowin");
            // Takes everything after the first "=", so a value that itself contains one stays
            // whole.
            entries << parsed.fields.value(1).section('=', 1) + ": " + parsed.fields.value(2).section('=', 1);
        }
        return entries;
    }
};

// Fills the sign-up dialog as a user would and presses Continue.
void Fill(QWidget* modal, const QString& email, int useIndex, bool optOut)
{
    // A null result means some other dialog is open. The assertion then leaves only this function,
    // not the test that started it.
    auto* dialog = qobject_cast<CGetEmailDlg*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The address is typed before the opt-out box is ticked, because ticking it disables the
    // field.
    if (!email.isEmpty())
        QTest::keyClicks(dialog->EmailEdit(), email);
    // Clicks 5 pixels from the left at half height, on the box itself. The widget's centre, the
    // default, may lie beyond the label's text.
    if (optOut)
        QTest::mouseClick(dialog->OptOutCheck(), Qt::LeftButton, {},
                          QPoint(5, dialog->OptOutCheck()->height() / 2));
    dialog->UseList()->setCurrentIndex(useIndex);
    QTest::mouseClick(dialog->ContinueButton(), Qt::LeftButton);
}
} // namespace

TEST(GetEmailDlg, AddressRule)
{
    const struct
    {
        const char* address;
        bool accepted;
    } cases[] = {
        {"a@b.cd", true}, // six characters, "@" at 1, last "." at 3 < 6 - 2
        {"me@host.org", true}, {"a@.bcd", true},   {"a@b.c", false}, // five characters, whatever they hold
        {"ab@c.d", false},                         // the last "." is one of the last two characters
        {"a@bcd.", false},     {"a.b@cde", false}, // the last "." before the "@"
        {"abc@def", false},                        // no "."
        {"@bc.def", false},                        // "@" first
        {".ab@cd", false},     {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGetEmailDlg::IsAcceptableAddress(c.address), c.accepted) << c.address;
}

TEST(GetEmailDlg, ControlsFollowTheAddressAndTheOptOutBox)
{
    CGetEmailDlg dialog("Tallowin", 4);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Recieve Updates and Promotions...");
    EXPECT_EQ(dialog.OptOutCheck()->text(), "I do not wish to receive info on Tallowin updates.");
    EXPECT_FALSE(dialog.OptOutCheck()->isChecked());
    EXPECT_FALSE(dialog.ContinueButton()->isEnabled());
    EXPECT_EQ(dialog.UseList()->currentIndex(), -1);
    // Both the order and the numbers are fixed: the tests below choose a use by its index, and
    // each number is stored as the item's data.
    const QList<QPair<QString, int>> uses = {
        {"Scholastic", 312}, {"Research", 314}, {"Business", 316}, {"Home", 318}};
    ASSERT_EQ(dialog.UseList()->count(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(dialog.UseList()->itemText(i), uses[i].first);
        EXPECT_EQ(dialog.UseList()->itemData(i).toInt(), uses[i].second);
    }

    // One character is enough to enable Continue; the address rule is applied only when the button
    // is pressed.
    QTest::keyClicks(dialog.EmailEdit(), "x");
    EXPECT_TRUE(dialog.ContinueButton()->isEnabled());
    dialog.EmailEdit()->clear();
    EXPECT_FALSE(dialog.ContinueButton()->isEnabled());
    dialog.OptOutCheck()->click();
    EXPECT_TRUE(dialog.ContinueButton()->isEnabled());
    EXPECT_FALSE(dialog.EmailEdit()->isEnabled());
    // Clearing the box makes Continue depend on the address again, and the field is empty.
    dialog.OptOutCheck()->click();
    EXPECT_TRUE(dialog.EmailEdit()->isEnabled());
    EXPECT_FALSE(dialog.ContinueButton()->isEnabled());

    // Only Continue closes the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(Reports, AnAddressAndAUseSendTwoEntriesEmailFirst)
{
    AcceptEntries(2);
    // Registered before the call, because the call blocks while the dialog is open.
    WhenModal([](QWidget* modal) { Fill(modal, "me@host.org", 1, false); });
    EXPECT_EQ(GetEmailAddress_DLL(nullptr, 4, "Tallowin"), -1);
    EXPECT_EQ(Entries(), QStringList({"EMAIL: me@host.org", "USE: Research"}));
    // One text for each request, noted as it arrives. The check after this one makes sure the
    // message is gone once the call returns.
    EXPECT_EQ(m_progress, QStringList({"Sending info to database....", "Sending info to database...."}));
    EXPECT_TRUE(VisibleProgressMessage().isNull());
}

TEST_F(Reports, OptingOutNeedsAUseAndThenSendsOnlyTheUse)
{
    ScriptedPrompts prompts;
    // The answer to the message box is prepared in advance, since the box opens while Continue is
    // still being handled.
    prompts.AnswerBox(IDOK);
    AcceptEntries(1);
    WhenModal(
        [](QWidget* modal)
        {
            // An index of -1 leaves no use selected, which is what brings up the question.
            Fill(modal, QString(), -1, true);
            // Still open after the question; a use is picked and Continue pressed again.
            auto* dialog = qobject_cast<CGetEmailDlg*>(modal);
            ASSERT_TRUE(dialog->isVisible());
            dialog->UseList()->setCurrentIndex(3);
            dialog->ContinueButton()->click();
        });
    EXPECT_EQ(GetEmailAddress_DLL(nullptr, 4, "Tallowin"), -1);
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].text, "Please select your primary use of the program.");
    EXPECT_EQ(prompts.calls[0].caption, "Select Primary Use");
    EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Warning);
    EXPECT_EQ(Entries(), QStringList({"USE: Home"}));
}

TEST_F(Reports, AnInvalidAddressIsAskedForAgain)
{
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    AcceptEntries(2);
    WhenModal(
        [](QWidget* modal)
        {
            Fill(modal, "ab@c.d", 0, false);
            auto* dialog = qobject_cast<CGetEmailDlg*>(modal);
            ASSERT_TRUE(dialog->isVisible());
            // One more letter makes the address valid: seven characters with the "." at 4, which
            // is below 7 - 2 = 5.
            dialog->EmailEdit()->setText("ab@c.de");
            dialog->ContinueButton()->click();
        });
    EXPECT_EQ(GetEmailAddress_DLL(nullptr, 4, "Tallowin"), -1);
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, "Invalid Email");
    EXPECT_EQ(prompts.calls[0].text, "Please enter a valid email address.");
    EXPECT_EQ(Entries(), QStringList({"EMAIL: ab@c.de", "USE: Scholastic"}));
}

TEST_F(Reports, MachineReportsCarryTheIdentifierPair)
{
    AcceptEntries(3);
    EXPECT_EQ(SendFirstTimeInfo_DLL(nullptr, "Tallowin", "/opt/tallowin/"), 1);
    EXPECT_EQ(SendUpdateInfo_DLL(nullptr, 1.2, 1.34, "Tallowin", "/opt/tallowin/"), 1);
    EXPECT_EQ(SendUninstallInfo_DLL(nullptr, "Tallowin", "/opt/tallowin/"), 1);

    // Two random values, made once and kept.
    const QString installation = Profile::GetProfileString("Options", "InstallationID", "");
    const QString computer = Profile::GetProfileString("Options", "ComputerID", "");
    EXPECT_EQ(installation.size(), 32);
    EXPECT_EQ(computer.size(), 32);
    EXPECT_NE(installation, computer);
    // All three reports must carry these same two values in this order, so the later calls read
    // the stored pair instead of making a new one.
    const QString pair = installation + " <> " + computer;
    // Versions are written with five decimals, so 1.2 becomes 1.20000.
    EXPECT_EQ(Entries(), QStringList({"FIRSTTIME: " + pair, "UPDATE: <1.20000> <1.34000> <> " + pair,
                                      "UNINSTALL: " + pair}));
    // The null string at the end means that no progress message was showing when the uninstall
    // report arrived.
    EXPECT_EQ(m_progress, QStringList({"Initialization: initializing system database....",
                                       "Updating: initializing update....", QString()}));

    // A refused entry reports 0 and keeps the pair.
    m_server.Queue(LoopbackSoapServer::FaultAnswer());
    EXPECT_EQ(SendFirstTimeInfo_DLL(nullptr, "Tallowin", "/opt/tallowin/"), 0);
    EXPECT_EQ(Profile::GetProfileString("Options", "InstallationID", ""), installation);
}

TEST_F(Reports, WithoutAHostNothingIsAskedMadeOrSent)
{
    // Replaces the host that the fixture set up with an empty one.
    ConfigureServices(QString());
    EXPECT_EQ(GetEmailAddress_DLL(nullptr, 4, "Tallowin"), -1); // no dialog shows, or this would wait
    EXPECT_EQ(SendFirstTimeInfo_DLL(nullptr, "Tallowin", "/opt/tallowin/"), 0);
    EXPECT_EQ(SendUpdateInfo_DLL(nullptr, 1.2, 1.34, "Tallowin", "/opt/tallowin/"), 0);
    EXPECT_EQ(SendUninstallInfo_DLL(nullptr, "Tallowin", "/opt/tallowin/"), 0);
    EXPECT_EQ(m_server.connections, 0);
    // The missing host is noticed before the identifiers are made, so a program that cannot report
    // stores none.
    EXPECT_TRUE(Profile::GetProfileString("Options", "InstallationID", "").isEmpty());
}
