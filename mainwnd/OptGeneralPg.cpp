/*
 * Builds the options controls for note sources, categories, fonts and the update check, and puts
 * each change into effect at once. The constructor only creates and connects the controls;
 * OnInitDialog must run before the page is shown, as it copies the values held by theApp into
 * them. From then on a click or a finished number runs a handler, which stores the value through
 * OptionsStore and, where the note cards are affected, asks the main frame to redraw them. There
 * is no separate apply step, so the controls, theApp and the settings file are kept in step by the
 * handlers alone.
 */
#include "mainwnd/OptGeneralPg.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/OptionsStore.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

// Leaves every control at its Qt default, because no setting is read here. Object names carry the
// numeric control ids, so a control can be found by its id with findChild.
COptGeneralPg::COptGeneralPg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("COptGeneralPg"));
    auto* fonts = new QGroupBox(QStringLiteral("Program Fonts"), this);
    m_btnEditFont = new QPushButton(QStringLiteral("Change Default Note Edit Font"), fonts);
    m_btnEditFont->setObjectName(QStringLiteral("1011"));
    m_btnEditFont->setAutoDefault(false);
    (new QVBoxLayout(fonts))->addWidget(m_btnEditFont);

    auto* sources = new QGroupBox(QStringLiteral("Source Options"), this);
    m_chkShowSources = OptionsStore::CheckBox("Show Sources in Notes", "1004", sources);
    m_chkSourceTop = OptionsStore::CheckBox("Sources on top of Note", "1009", sources);
    auto* sizeLabel = new QLabel(QStringLiteral("Source Text Size:"), sources);
    m_editSourceSize = new QSpinBox(sources);
    m_editSourceSize->setObjectName(QStringLiteral("1005"));
    // Any number can be typed; it is held to the range once editing finishes.
    m_editSourceSize->setRange(0, 999);
    // Without this, typing 12 would report 1 first, which the handler would raise to the minimum
    // while the user was still typing.
    m_editSourceSize->setKeyboardTracking(false);
    sizeLabel->setBuddy(m_editSourceSize);
    auto* sourceGrid = new QGridLayout(sources);
    sourceGrid->addWidget(m_chkShowSources, 0, 0, 1, 2);
    sourceGrid->addWidget(sizeLabel, 1, 0);
    sourceGrid->addWidget(m_editSourceSize, 1, 1);
    sourceGrid->addWidget(m_chkSourceTop, 2, 0, 1, 2);

    auto* categories = new QGroupBox(QStringLiteral("Category Options"), this);
    m_chkShowCats = OptionsStore::CheckBox("Show Categories in Notes", "1007", categories);
    m_chkCatsTop = OptionsStore::CheckBox("Categories on top of Note", "1008", categories);
    auto* categoryColumn = new QVBoxLayout(categories);
    categoryColumn->addWidget(m_chkShowCats);
    categoryColumn->addWidget(m_chkCatsTop);

    auto* attachments = new QGroupBox(QStringLiteral("Attachment Options"), this);
    m_btnImgTitleFont = new QPushButton(QStringLiteral("Image Title Font"), attachments);
    m_btnImgTitleFont->setObjectName(QStringLiteral("1084"));
    m_btnImgTitleFont->setAutoDefault(false);
    (new QVBoxLayout(attachments))->addWidget(m_btnImgTitleFont);

    auto* other = new QGroupBox(QStringLiteral("Other Options"), this);
    m_chkCheckUpdates = OptionsStore::CheckBox("Check for updates on start", "1010", other);
    (new QVBoxLayout(other))->addWidget(m_chkCheckUpdates);

    auto* grid = new QGridLayout(this);
    grid->addWidget(sources, 0, 0);
    grid->addWidget(categories, 0, 1);
    grid->addWidget(fonts, 1, 0);
    grid->addWidget(attachments, 1, 1);
    grid->addWidget(other, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);

    // The check boxes use clicked rather than toggled: setChecked does not emit clicked, so
    // filling the page in OnInitDialog writes nothing back to the settings.
    connect(m_chkShowSources, &QCheckBox::clicked, this, &COptGeneralPg::OnShowSources);
    connect(m_chkSourceTop, &QCheckBox::clicked, this, &COptGeneralPg::OnSourceTop);
    connect(m_chkShowCats, &QCheckBox::clicked, this, &COptGeneralPg::OnShowCats);
    connect(m_chkCatsTop, &QCheckBox::clicked, this, &COptGeneralPg::OnCatsTop);
    connect(m_chkCheckUpdates, &QCheckBox::clicked, this, &COptGeneralPg::OnCheckForUpdates);
    connect(m_editSourceSize, &QSpinBox::valueChanged, this, &COptGeneralPg::OnSourceSizeChanged);
    connect(m_btnEditFont, &QPushButton::clicked, this, &COptGeneralPg::OnEditFont);
    connect(m_btnImgTitleFont, &QPushButton::clicked, this, &COptGeneralPg::OnImgTitleFont);
}

// Can be called again to show the current values, since no setting is written and no card is
// redrawn from here.
void COptGeneralPg::OnInitDialog()
{
    // Unlike clicked on the boxes, valueChanged is also emitted when code sets the number.
    // Blocking it keeps OnSourceSizeChanged from writing the setting and redrawing the cards just
    // because the page is being filled.
    const QSignalBlocker blockSize(m_editSourceSize);
    // A stored size outside the range is shown as the nearest limit, but theApp keeps its own
    // number until the user changes the size.
    m_editSourceSize->setValue(
        std::clamp(theApp->m_nSourceSize, CSettings::SourceSize.minimum, CSettings::SourceSize.maximum));
    m_chkShowSources->setChecked(theApp->m_nShowSources != 0);
    m_chkShowCats->setChecked(theApp->m_nShowCats != 0);
    m_chkSourceTop->setChecked(theApp->m_nSourceTop != 0);
    m_chkCatsTop->setChecked(theApp->m_nCatsTop != 0);
    // Only a positive value counts as on here, while the other boxes take any value but zero. A
    // stored -1 therefore shows as unticked.
    m_chkCheckUpdates->setChecked(theApp->m_nCheckForUpdates > 0);
    // Has to come after the boxes are set, since it reads their ticks and not theApp.
    EnableDependents();
}

// The position and size controls mean nothing while their part of the card is hidden, so they are
// greyed out. They keep their ticks and number, which are there again when the part is shown.
void COptGeneralPg::EnableDependents()
{
    m_chkSourceTop->setEnabled(m_chkShowSources->isChecked());
    m_editSourceSize->setEnabled(m_chkShowSources->isChecked());
    m_chkCatsTop->setEnabled(m_chkShowCats->isChecked());
}

// Does nothing when there is no main frame, so the page also works without a main window. The mode
// is one of the CMainFrame refresh constants and is passed on as it is.
void COptGeneralPg::RefreshCards(int mode)
{
    if (theApp->MainFrame())
        theApp->MainFrame()->RefreshView(mode, 0);
}

// Qt has already flipped the box when clicked arrives, so isChecked gives the new state. The
// setting is stored before the redraw, so that theApp holds the new value when the cards are
// refreshed.
void COptGeneralPg::OnShowSources()
{
    OptionsStore::Write(this, CSettings::ShowSources, theApp->m_nShowSources, m_chkShowSources->isChecked());
    EnableDependents();
    RefreshCards(CMainFrame::SCROLL_NOTES_TOP);
}

void COptGeneralPg::OnSourceTop()
{
    OptionsStore::Write(this, CSettings::SourceTop, theApp->m_nSourceTop, m_chkSourceTop->isChecked());
    RefreshCards(CMainFrame::SCROLL_NOTES_TOP);
}

void COptGeneralPg::OnShowCats()
{
    OptionsStore::Write(this, CSettings::ShowCats, theApp->m_nShowCats, m_chkShowCats->isChecked());
    EnableDependents();
    RefreshCards(CMainFrame::SCROLL_NOTES_TOP);
}

void COptGeneralPg::OnCatsTop()
{
    OptionsStore::Write(this, CSettings::CatsTop, theApp->m_nCatsTop, m_chkCatsTop->isChecked());
    RefreshCards(CMainFrame::SCROLL_NOTES_TOP);
}

// Receives the number once typing is finished or a step is made, and stores only numbers within
// the range.
void COptGeneralPg::OnSourceSizeChanged(int value)
{
    const int held = std::clamp(value, CSettings::SourceSize.minimum, CSettings::SourceSize.maximum);
    // With the limits 5 and 100, a typed 250 gives held = 100. Setting that emits valueChanged
    // again, and the nested call finds 100 within the range, stores it and refreshes the cards.
    // The outer call must then return, or it would store 250 over it.
    if (held != value)
    {
        // The corrected number comes back through this handler.
        m_editSourceSize->setValue(held);
        return;
    }
    OptionsStore::Write(this, CSettings::SourceSize, theApp->m_nSourceSize, value);
    RefreshCards(CMainFrame::SCROLL_NOTES_TOP);
}

// No card shows this setting, so nothing is redrawn.
void COptGeneralPg::OnCheckForUpdates()
{
    OptionsStore::Write(this, CSettings::CheckForUpdates, theApp->m_nCheckForUpdates,
                        m_chkCheckUpdates->isChecked());
}

// The font is loaded from the settings again before it is offered, and written back only when the
// chooser ends with OK. Saved reports a failed write in the same way as for the other options.
void COptGeneralPg::OnEditFont()
{
    CFontInfo& font = theApp->m_fontEditText;
    font.LoadSetting(CSettings::EditTextFont);
    if (font.ChooseFont(false, this) == IDOK)
        OptionsStore::Saved(this, font.SaveProfile(QString::fromLatin1(CSettings::EditTextFont.section)));
}

// Cancelling the chooser leaves the stored font and the cards as they were.
void COptGeneralPg::OnImgTitleFont()
{
    CFontInfo& font = theApp->m_fontImgTitle;
    const QString section = QString::fromLatin1(CSettings::ImgTitleFont.section);
    font.LoadProfile(section, font.m_lf, font.m_crText);
    if (font.ChooseFont(true, this) != IDOK)
        return;
    // A failed write is reported but does not stop the change: the font is still recreated and the
    // cards redrawn, so the choice holds for this run.
    OptionsStore::Saved(this, font.SaveProfile(section));
    // The captions on the cards are drawn in the new font.
    font.RecreateFont();
    RefreshCards(CMainFrame::REFRESH_SELECTED_INTO_VIEW);
}
