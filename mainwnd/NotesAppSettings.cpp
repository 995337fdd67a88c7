// The settings half of the application object: every profile value in the
// order the profile is read and written; keys and defaults are CSettings'.
#include "mainwnd/NotesApp.h"
#include "widgets/SkinBitmaps.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/IdCounter.h"
#include "platform/NamedColors.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"

#include <QGuiApplication>
#include <QScreen>

// A rectangle that shows less than 10 x 10 pixels of the primary screen is forgotten.
CRect CNotesApp::ClampFrameRect(const CRect& rect, const QSize& screen)
{
    // Only the part on the screen is measured, but the rectangle itself is returned uncut. On a
    // 1024 x 768 screen a frame from x 1000 to 1500 shows 24 pixels and keeps its right edge of
    // 1500; one from 1020 to 1500 shows 4 and is forgotten.
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int right = std::min(rect.right, screen.width()), bottom = std::min(rect.bottom, screen.height());
    // A rectangle wholly off the screen gives a negative width or height here, so the same test
    // catches it.
    if (right - left < 10 || bottom - top < 10)
        return CRect();
    return rect;
}

// Fills the members from the profile first, then derives what depends on them. SaveSettings writes
// the same keys back, so a value added here needs its line there too.
void CNotesApp::LoadSettings()
{
    m_nMaximized = CSettings::Read(CSettings::Maximized);
    m_rcFrame = CSettings::Read(CSettings::FrameRect);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 1024 x 768 is assumed. Only the main frame goes through
    // this test; the two window rectangles read next are taken as stored.
    m_rcFrame = ClampFrameRect(m_rcFrame, screen ? screen->geometry().size() : QSize(1024, 768));
    m_rcViewSrc = CSettings::Read(CSettings::ViewSrcRect);
    m_rcEditNote = CSettings::Read(CSettings::EditNoteRect);
    m_nShowSources = CSettings::Read(CSettings::ShowSources);
    m_nSourceSize = CSettings::Read(CSettings::SourceSize);
    m_nSourceFormat = CSettings::Read(CSettings::SourceFormat);
    // A counter outside its range is taken from the data when it is loaded.
    m_nMaxNoteID = CSettings::Read(CSettings::MaxNoteID, IdCounter::kUnknown);
    m_nNoteSortID = CSettings::Read(CSettings::NoteSortID);
    m_nShowCats = CSettings::Read(CSettings::ShowCats);
    m_nCatsTop = CSettings::Read(CSettings::CatsTop);
    m_nSourceTop = CSettings::Read(CSettings::SourceTop);
    m_strListSelection = CSettings::Read(CSettings::ListSelection);
    // This is the version stored by the last save. SaveSettings writes DATA_VERSION_TEXT and not
    // this member, so the older value can be looked at only until the next save.
    m_dProgVersion = CSettings::Read(CSettings::ProgVersion);
    // The profile holds whole percent and the member a factor: 150 becomes 1.5.
    m_dZoom = CSettings::Read(CSettings::ZoomLvl) * 0.01;
    m_nShowCtrlBar = CSettings::Read(CSettings::ShowCtrlBar);
    m_nActIndCtrlBar = CSettings::Read(CSettings::ActIndCtrlBar);
    m_nCtrlBarSortSrc = CSettings::Read(CSettings::CtrlBarSortSrc);
    m_nMaxAuthorID = CSettings::Read(CSettings::MaxAuthorID, IdCounter::kUnknown);
    m_nShowSrcFilters = CSettings::Read(CSettings::ShowSrcFilters);
    m_nCheckForUpdates = CSettings::Read(CSettings::CheckForUpdates);
    m_nEnableSpellCheck = CSettings::Read(CSettings::EnableSpellCheck);
    m_nGetEmail = CSettings::Read(CSettings::GetEmail);
    m_nRunOnce = CSettings::Read(CSettings::RunOnce);
    m_nSaveWarning = CSettings::Read(CSettings::SaveWarning);
    m_nMarkBold = CSettings::Read(CSettings::MarkBold);
    m_nMarkStrike = CSettings::Read(CSettings::MarkStrike);
    m_nMarkItalics = CSettings::Read(CSettings::MarkItalics);
    m_nMarkUnderline = CSettings::Read(CSettings::MarkUnderline);
    m_nMarkSelColor = CSettings::Read(CSettings::MarkSelColor);
    // Must come after the five Mark values above, because the flags and the colour are worked out
    // from them.
    UpdateSpellMarkStyle();

    LoadSkinBitmaps(m_SkinBitmaps);
    m_fontImgTitle.LoadSetting(CSettings::ImgTitleFont);
    m_fontAttachTitle.Create(15, 700, QStringLiteral("Arial"), 0);

    m_nRunAgent = int(CSettings::Read(CSettings::RunAgent));
}

// Returns true only when both the settings and the list of last viewed notes were stored. The list
// is attempted even when the settings failed, so one failure does not cost the other.
bool CNotesApp::SaveSettings()
{
    // One write of the file: the settings are stored all or not at all.
    CSettings::Batch batch;
    CSettings::Write(CSettings::Maximized, m_nMaximized);
    CSettings::Write(CSettings::FrameRect, m_rcFrame);
    CSettings::Write(CSettings::ViewSrcRect, m_rcViewSrc);
    CSettings::Write(CSettings::EditNoteRect, m_rcEditNote);
    CSettings::Write(CSettings::ShowSources, m_nShowSources);
    CSettings::Write(CSettings::SourceSize, m_nSourceSize);
    CSettings::Write(CSettings::SourceFormat, m_nSourceFormat);
    CSettings::Write(CSettings::MaxNoteID, m_nMaxNoteID);
    CSettings::Write(CSettings::NoteSortID, m_nNoteSortID);
    CSettings::Write(CSettings::ShowCats, m_nShowCats);
    CSettings::Write(CSettings::CatsTop, m_nCatsTop);
    CSettings::Write(CSettings::SourceTop, m_nSourceTop);
    CSettings::Write(CSettings::ListSelection, m_strListSelection);
    CSettings::Write(CSettings::ProgVersion, DATA_VERSION_TEXT);
    // Cut, not rounded: a stored 29 comes back as 28.
    CSettings::Write(CSettings::ZoomLvl, int(m_dZoom * 100));
    CSettings::Write(CSettings::ShowCtrlBar, m_nShowCtrlBar);
    CSettings::Write(CSettings::ActIndCtrlBar, m_nActIndCtrlBar);
    CSettings::Write(CSettings::CtrlBarSortSrc, m_nCtrlBarSortSrc);
    CSettings::Write(CSettings::MaxAuthorID, m_nMaxAuthorID);
    CSettings::Write(CSettings::ShowSrcFilters, m_nShowSrcFilters);
    CSettings::Write(CSettings::CheckForUpdates, m_nCheckForUpdates);
    CSettings::Write(CSettings::EnableSpellCheck, m_nEnableSpellCheck);
    CSettings::Write(CSettings::GetEmail, m_nGetEmail);
    CSettings::Write(CSettings::RunOnce, m_nRunOnce);
    CSettings::Write(CSettings::SaveWarning, m_nSaveWarning);
    CSettings::Write(CSettings::MarkBold, m_nMarkBold);
    CSettings::Write(CSettings::MarkStrike, m_nMarkStrike);
    CSettings::Write(CSettings::MarkItalics, m_nMarkItalics);
    CSettings::Write(CSettings::MarkUnderline, m_nMarkUnderline);
    CSettings::Write(CSettings::MarkSelColor, m_nMarkSelColor);

    // The profile type is unsigned and the member is an int; LoadSettings casts the other way, so
    // the value survives the round trip.
    CSettings::Write(CSettings::RunAgent, std::uint32_t(m_nRunAgent));

    const bool written = batch.Commit();
    CheckSettingsWritten(written);

    const QString lastViewed = GetFullPath("Data Files/LastViewList.dat");
    QString error;
    // A saved list does not hide failed settings: the result of the commit is what is returned.
    if (m_CurrentNotes.GetNoteIds().SaveToFile(lastViewed, &error))
        return written;
    Prompts().MessageBox(QStringLiteral("The list of the notes last viewed could not be saved to\n%1\n(%2)")
                             .arg(lastViewed, error),
                         QStringLiteral("Last Viewed List Not Saved"), PromptButtons::Ok,
                         PromptIcon::Warning);
    // False even when the settings themselves were stored, since the list was not.
    return false;
}

// Only passes the change on as a signal; the mark flags and colour are not worked out again here.
void CNotesApp::OnSpellSettingsChanged()
{
    emit spellSettingsChanged();
}

void CNotesApp::UpdateSpellMarkStyle()
{
    // Bit 1 is set in every case and each style adds its own bit, so bold with underline gives 1 +
    // 2 + 8 = 11. Only a stored value of exactly 1 turns a style on.
    m_nSpellMarkFlags = 1 + (m_nMarkBold == 1 ? 2 : 0) + (m_nMarkItalics == 1 ? 4 : 0) +
                        (m_nMarkUnderline == 1 ? 8 : 0) + (m_nMarkStrike == 1 ? 64 : 0);
    m_crSpellMarkColor = NamedColors::ColorFromIndex(m_nMarkSelColor);
}
