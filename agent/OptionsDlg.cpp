/*
 * Builds a modal dialog from a template kept in dialog units and writes its result into the
 * settings. The constructor records each control except the note label with its rectangle, and the
 * layout pass turns these into pixels, again after every change of the note. The caller fills the
 * value members and runs DoModal, which loads them into the controls. OK checks the key, sets the
 * autostart entry, then stores the values in the settings and in the members; Cancel leaves both
 * as they were.
 */
#include "agent/OptionsDlg.h"

#include "platform/AppPaths.h"
#include "platform/HotKeys.h"
#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/shell/AgentAutostart.h"
#include "resources/TwResources.h"
#include "widgets/HotKeyCtrl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

namespace Mirrick
{
namespace
{
// The dialog's template is measured in dialog units of an 8-point font: at 96
// dots per inch one unit is 1.5 pixels across and 1.625 down.
QRect Units(int x, int y, int width, int height)
{
    // Integer arithmetic that rounds to the nearest pixel, halves up: 7 units give 22 / 2 = 11
    // across and 95 / 8 = 11 down.
    const auto across = [](int v) { return (v * 3 + 1) / 2; };
    const auto down = [](int v) { return (v * 13 + 4) / 8; };
    return QRect(across(x), down(y), across(width), down(height));
}

constexpr int kMargin = 30;
} // namespace

COptionsDlg::COptionsDlg(QWidget* parent) : QDialog(parent), m_hIcon(AgentIconResourcePath(132))
{
    setWindowTitle(QStringLiteral("Tallowin Agent Options"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    setFont(font);

    Place(new QGroupBox(QStringLiteral("Hot Key Settings"), this), {7, 7, 182, 51});
    Place(new QLabel(QStringLiteral("Change the Hot Keys assinged to Tallowin Agent"), this),
          {16, 20, 169, 8});
    Place(new QLabel(QStringLiteral("Hot Keys:"), this), {16, 36, 32, 8});
    m_ctrlHotKey = new CHotKeyCtrl(this);
    m_ctrlHotKey->setObjectName(QStringLiteral("1000"));
    Place(m_ctrlHotKey, {49, 35, 132, 13});
    m_stcNote = new QLabel(this);
    m_stcNote->setObjectName(QStringLiteral("stcHotKeyNote"));
    m_stcNote->setWordWrap(true);
    m_stcNote->hide();

    Place(new QGroupBox(QStringLiteral("Agent Settings"), this), {7, 62, 182, 56});
    m_chkTrayIcon = new QCheckBox(QStringLiteral("Display icon in task bar"), this);
    m_chkTrayIcon->setObjectName(QStringLiteral("1002"));
    Place(m_chkTrayIcon, {19, 75, 124, 10});
    m_chkRunAgent = new QCheckBox(QStringLiteral("Run Agent only when Tallowin runs"), this);
    m_chkRunAgent->setObjectName(QStringLiteral("1003"));
    Place(m_chkRunAgent, {19, 89, 154, 10});
    m_chkStartupAgent = new QCheckBox(QStringLiteral("Run Agent when Windows starts"), this);
    m_chkStartupAgent->setObjectName(QStringLiteral("1001"));
    Place(m_chkStartupAgent, {19, 101, 157, 10});
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    Place(ok, {139, 124, 50, 14});
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setAutoDefault(false);
    Place(cancel, {7, 124, 50, 14});
    // Tab order follows the template.
    setTabOrder(m_ctrlHotKey, m_chkTrayIcon);
    setTabOrder(m_chkTrayIcon, m_chkStartupAgent);
    setTabOrder(m_chkStartupAgent, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_chkRunAgent);
    LayOut();

    // The two start options exclude each other; both may be off.
    connect(m_chkRunAgent, &QCheckBox::clicked, this,
            [this](bool checked)
            {
                // setChecked does not emit clicked, so clearing the other box cannot set off its
                // handler in turn; code that sets the boxes must keep the rule itself.
                if (checked)
                    m_chkStartupAgent->setChecked(false);
            });
    connect(m_chkStartupAgent, &QCheckBox::clicked, this,
            [this](bool checked)
            {
                if (checked)
                    m_chkRunAgent->setChecked(false);
            });
    connect(ok, &QPushButton::clicked, this, &COptionsDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void COptionsDlg::SetHotKeyNote(const QString& note)
{
    m_stcNote->setText(note);
    m_stcNote->setVisible(!note.isEmpty());
    LayOut();
}

void COptionsDlg::Place(QWidget* control, const QRect& units)
{
    m_Template.append({control, units});
}

void COptionsDlg::LayOut()
{
    // The note, when there is one, goes under the hot key and pushes the rest down.
    constexpr int kHotKeyGroupBottom = 58;
    int extra = 0;
    // isHidden tells whether the note itself was hidden; isVisible would also be false while the
    // dialog is not yet shown, which is when the caller sets the note.
    if (!m_stcNote->isHidden())
    {
        const QRect area = Units(16, 52, 169, 8);
        extra = m_stcNote->heightForWidth(area.width()) + Units(0, 0, 0, 4).height();
        m_stcNote->setGeometry(area.left(), area.top(), area.width(), extra);
    }
    for (const auto& [control, units] : m_Template)
    {
        QRect place = Units(units.x(), units.y(), units.width(), units.height());
        // Controls that start at unit 58 or further down move by the note's height. The hot key
        // group runs from 7 for 51 units and ends exactly at 58, so it grows instead; the field,
        // ending at 48, stays. The + 1 is needed because QRect::bottom() is y + height - 1.
        if (units.y() >= kHotKeyGroupBottom)
            place.translate(0, extra);
        else if (units.bottom() + 1 >= kHotKeyGroupBottom)
            place.setBottom(place.bottom() + extra);
        control->setGeometry(place);
    }
    setFixedSize(Units(0, 0, 196, 145).size() + QSize(0, extra));
}

int COptionsDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void COptionsDlg::OnInitDialog()
{
    setWindowIcon(m_hIcon);
    // Bottom right of the screen, near the notification area.
    if (const QScreen* screen = this->screen())
    {
        const QRect area = screen->availableGeometry();
        const QSize frame = frameGeometry().size().expandedTo(size());
        // right() and bottom() lie one pixel inside the edge, hence the + 1. On a free area of
        // 1920 by 1040 at the origin, a frame of 294 by 236 goes to 1920 - 30 - 294 = 1596 and
        // 1040 - 30 - 236 = 774.
        move(area.right() + 1 - kMargin - frame.width(), area.bottom() + 1 - kMargin - frame.height());
    }
    m_ctrlHotKey->SetHotKey(m_wVirtualKey, HotKeys::FieldFlagsFromModifiers(m_wModifiers));
    m_chkTrayIcon->setChecked(m_bTrayIcon);
    m_chkStartupAgent->setChecked(m_bStartupAgent);
    // If both start options are stored as on, starting with the desktop wins, so the dialog never
    // opens with both ticked.
    m_chkRunAgent->setChecked(m_bRunAgent && !m_bStartupAgent);
}

void COptionsDlg::OnOK()
{
    const auto say = [this](const QString& text)
    { Prompts().MessageBox(text, windowTitle(), PromptButtons::Ok, PromptIcon::Warning); };

    // The field refuses a bare key, but a stored one it was opened with (or a
    // Windows key, which is not carried over) can still leave none.
    unsigned virtualKey = m_ctrlHotKey->VirtualKey();
    unsigned modifiers = HotKeys::ModifiersFromFieldFlags(m_ctrlHotKey->Flags());
    // KeepUsable may replace the new pair in place. The members still hold the pair the dialog
    // opened with and are passed as the old one, so they are overwritten only afterwards.
    const QString refused = HotKeys::KeepUsable(virtualKey, modifiers, m_wVirtualKey, m_wModifiers);
    if (!refused.isEmpty())
    {
        m_ctrlHotKey->SetHotKey(virtualKey, HotKeys::FieldFlagsFromModifiers(modifiers));
        say(refused);
    }
    m_wVirtualKey = std::uint16_t(virtualKey);
    m_wModifiers = std::uint16_t(modifiers);

    // The desktop starts the agent only while the user wants it so; a start
    // entry that could not be written leaves the option off.
    QString error;
    // Runs before the settings are written, because a failure clears the box and the stored
    // StartupAgent value is taken from the box.
    if (!AgentAutostart::Set(m_chkStartupAgent->isChecked(), AppPaths::ProgramFolder(), &error))
    {
        m_chkStartupAgent->setChecked(false);
        say(error);
    }

    const auto flag = [](QCheckBox* box) { return box->isChecked() ? CSettings::RawYes : 0u; };
    bool stored = CSettings::Write(CSettings::TrayIcon, flag(m_chkTrayIcon));
    m_bTrayIcon = m_chkTrayIcon->isChecked();
    // The write stands left of && so that it runs even after an earlier one failed; one failure
    // still leaves stored false.
    stored = CSettings::Write(CSettings::StartupAgent, flag(m_chkStartupAgent)) && stored;
    m_bStartupAgent = m_chkStartupAgent->isChecked();
    stored = CSettings::Write(CSettings::RunAgent, flag(m_chkRunAgent)) && stored;
    m_bRunAgent = m_chkRunAgent->isChecked();
    stored = CSettings::Write(CSettings::Hotkey, m_wVirtualKey) && stored;
    stored = CSettings::Write(CSettings::HotkeyMod, m_wModifiers) && stored;
    // What could not be stored still holds until the agent ends.
    if (!stored)
        say(QStringLiteral("The agent's settings could not be saved in %1. The changes hold only until "
                           "Tallowin Agent ends.")
                .arg(Profile::Open()->fileName()));
    // A refused key or a failed write does not keep the dialog open: the caller takes the members
    // over only when it ends as accepted.
    accept();
}
} // namespace Mirrick
