/*
 * Lets the user switch the spell check on or off and choose how misspelt words are marked. The
 * constructor builds the controls and a table that ties each mark box to its setting and its
 * CNotesApp member; OnInitDialog then fills them from theApp and must run before the page is
 * shown. Each handler stores its value through OptionsStore first and tells theApp afterwards. The
 * two buttons open dialogs that work directly on the spelling service instead of on these
 * settings.
 */
#include "mainwnd/OptSpellChkPg.h"

#include "mainwnd/NoteEditCtrl.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/OptionsStore.h"
#include "mainwnd/SpellOptionsDlg.h"
#include "mainwnd/UserDictionaryDlg.h"
#include "widgets/ColorComboBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The order matters in places: the mark boxes must exist before the table is filled, and the table
// must be filled before the loops that lay out and connect its boxes.
OptSpellChkPg::OptSpellChkPg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptSpellChkPg"));
    m_chkEnableSpell = OptionsStore::CheckBox("Use Spell Checker in \"Edit Note\" window", "1149", this);
    m_grpOptions = new QGroupBox(QStringLiteral("Spell Checker Options:"), this);
    m_grpOptions->setObjectName(QStringLiteral("1150"));
    m_btnMoreOptions = new QPushButton(QStringLiteral("More Options"), m_grpOptions);
    m_btnMoreOptions->setObjectName(QStringLiteral("1151"));
    m_btnMoreOptions->setAutoDefault(false);
    m_btnUserDict = new QPushButton(QStringLiteral("User Dictionary"), m_grpOptions);
    m_btnUserDict->setObjectName(QStringLiteral("1152"));
    m_btnUserDict->setAutoDefault(false);
    m_chkMarkBold = OptionsStore::CheckBox("Mark misspelled words with BOLD.", "1153", m_grpOptions);
    m_chkMarkItalics = OptionsStore::CheckBox("Mark misspelled words with ITALICS.", "1154", m_grpOptions);
    m_chkMarkUnderline =
        OptionsStore::CheckBox("Mark misspelled words with UNDERLINE.", "1155", m_grpOptions);
    m_chkMarkStrike =
        OptionsStore::CheckBox("Mark misspelled words with STRIKETHROUGH.", "1156", m_grpOptions);
    // One row for each mark box. Filling, layout, connecting and storing all run over this table,
    // so a new mark style needs a row here, and its box must also be listed in EnableOptions.
    m_MarkBoxes = {{m_chkMarkBold, &CSettings::MarkBold, &CNotesApp::m_nMarkBold},
                   {m_chkMarkItalics, &CSettings::MarkItalics, &CNotesApp::m_nMarkItalics},
                   {m_chkMarkUnderline, &CSettings::MarkUnderline, &CNotesApp::m_nMarkUnderline},
                   {m_chkMarkStrike, &CSettings::MarkStrike, &CNotesApp::m_nMarkStrike}};
    m_stcMarkColor = new QLabel(QStringLiteral("Select Color:"), m_grpOptions);
    m_stcMarkColor->setObjectName(QStringLiteral("1159"));
    m_cmbMarkColor = new CColorComboBox(m_grpOptions);
    m_cmbMarkColor->setObjectName(QStringLiteral("1158"));
    m_stcMarkColor->setBuddy(m_cmbMarkColor);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnMoreOptions);
    buttons->addWidget(m_btnUserDict);
    buttons->addStretch(1);
    auto* colour = new QHBoxLayout;
    colour->addWidget(m_stcMarkColor);
    colour->addWidget(m_cmbMarkColor);
    colour->addStretch(1);
    auto* group = new QVBoxLayout(m_grpOptions);
    group->addLayout(buttons);
    for (const MarkBox& mark : m_MarkBoxes)
        group->addWidget(mark.m_pBox);
    group->addLayout(colour);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_chkEnableSpell);
    page->addWidget(m_grpOptions);
    page->addStretch(1);

    connect(m_chkEnableSpell, &QCheckBox::clicked, this, &OptSpellChkPg::OnEnableSpellCheck);
    // The box pointer is copied into the lambda, because the loop variable is gone by the time the
    // user clicks.
    for (const MarkBox& mark : m_MarkBoxes)
        connect(mark.m_pBox, &QCheckBox::clicked, this, [this, box = mark.m_pBox] { OnMarkBox(box); });
    // Only the user's choice counts, not the filling of the box.
    connect(m_cmbMarkColor, &QComboBox::activated, this, &OptSpellChkPg::OnMarkColor);
    connect(m_btnMoreOptions, &QPushButton::clicked, this, &OptSpellChkPg::OnMoreOptions);
    connect(m_btnUserDict, &QPushButton::clicked, this, &OptSpellChkPg::OnUserDictionary);
}

// Nothing is written back from here: setChecked does not emit clicked, and the colour box is
// connected to activated, which Qt emits only for a choice by the user.
void OptSpellChkPg::OnInitDialog()
{
    m_chkEnableSpell->setChecked(theApp->m_nEnableSpellCheck != 0);
    // The pointer to member picks the field of theApp that belongs to the row, so the bold box
    // reads m_nMarkBold.
    for (const MarkBox& mark : m_MarkBoxes)
        mark.m_pBox->setChecked(theApp->*mark.m_pMember != 0);
    EnableOptions();
    m_cmbMarkColor->FillColors(this, theApp->m_nMarkSelColor);
}

// Follows the tick on the page and not theApp, so the box must be set before this is called.
void OptSpellChkPg::EnableOptions()
{
    const bool on = m_chkEnableSpell->isChecked();
    // Qt does not re-enable a child that was disabled by its own call when its parent is enabled.
    // As the controls inside the group are disabled one by one here, the same list has to enable
    // them one by one again.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_grpOptions, m_btnMoreOptions, m_btnUserDict, m_chkMarkBold, m_chkMarkItalics,
             m_chkMarkUnderline, m_chkMarkStrike, m_cmbMarkColor, m_stcMarkColor})
        control->setEnabled(on);
}

// The value is stored before theApp is notified, so that theApp already holds the new state when
// it reacts to the change.
void OptSpellChkPg::OnEnableSpellCheck()
{
    OptionsStore::Write(this, CSettings::EnableSpellCheck, theApp->m_nEnableSpellCheck,
                        m_chkEnableSpell->isChecked());
    EnableOptions();
    theApp->OnSpellSettingsChanged();
}

// Shared by all the mark boxes. The table row with the clicked box names the setting and member to
// write; a box that is not in the table would write nothing.
void OptSpellChkPg::OnMarkBox(QCheckBox* box)
{
    for (const MarkBox& mark : m_MarkBoxes)
        if (mark.m_pBox == box)
            OptionsStore::Write(this, *mark.m_pSetting, theApp->*mark.m_pMember, box->isChecked());
    // The marking style is brought up to date before the change is announced, so whatever reacts
    // to the announcement finds the new style.
    theApp->UpdateSpellMarkStyle();
    theApp->OnSpellSettingsChanged();
}

// The position in the colour list is what gets stored, not a colour value. Reordering that list
// would change the meaning of settings already saved.
void OptSpellChkPg::OnMarkColor(int index)
{
    OptionsStore::Write(this, CSettings::MarkSelColor, theApp->m_nMarkSelColor, index);
    theApp->UpdateSpellMarkStyle();
    theApp->OnSpellSettingsChanged();
}

// Without a spelling service the button does nothing. Otherwise the dialog runs modally and works
// on the service by reference.
void OptSpellChkPg::OnMoreOptions()
{
    if (SpellService* service = CNoteEditCtrl::GetSpellService())
        CSpellOptionsDlg(*service, this).exec();
}

void OptSpellChkPg::OnUserDictionary()
{
    if (SpellService* service = CNoteEditCtrl::GetSpellService())
        CUserDictionaryDlg(*service, this).exec();
}
