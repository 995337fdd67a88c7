// The settings half of the application object: every profile value with its
// default, in the order the profile is read and written.
#include "mainwnd/NotesApp.h"
#include "widgets/SkinBitmaps.h"

#include "notesdb/DatFieldFormat.h"
#include "platform/NamedColors.h"
#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "platform/RegistryKey.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtEndian>
#include <charconv>

namespace
{
const QString kOptions = QStringLiteral("Options");

CRect ReadRect(const QString& entry)
{
    QByteArray bytes;
    if (!Profile::GetProfileBinary(kOptions, entry, bytes) || bytes.size() < 16)
        return CRect();
    const char* p = bytes.constData();
    return CRect(qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4),
                 qFromLittleEndian<qint32>(p + 8), qFromLittleEndian<qint32>(p + 12));
}

bool WriteRect(const QString& entry, const CRect& r)
{
    QByteArray bytes(16, '\0');
    char* p = bytes.data();
    qToLittleEndian<qint32>(r.left, p);
    qToLittleEndian<qint32>(r.top, p + 4);
    qToLittleEndian<qint32>(r.right, p + 8);
    qToLittleEndian<qint32>(r.bottom, p + 12);
    return Profile::WriteProfileBinary(kOptions, entry, bytes);
}

// The runtime's text-to-double: leading blanks, then as much of a number as there is.
double Atof(const QString& text)
{
    const QByteArray t = text.trimmed().toLatin1();
    double v = 0.0;
    const char* b = t.constData();
    if (*b == '+')
        ++b;
    std::from_chars(b, t.constData() + t.size(), v);
    return v;
}

int Read(const char* entry, int defaultValue)
{
    return Profile::GetProfileInt(kOptions, QString::fromLatin1(entry), defaultValue);
}

bool Write(const char* entry, int value)
{
    return Profile::WriteProfileInt(kOptions, QString::fromLatin1(entry), value);
}
} // namespace

// A rectangle that shows less than 10 x 10 pixels of the primary screen is forgotten.
CRect CNotesApp::ClampFrameRect(const CRect& rect, const QSize& screen)
{
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int right = std::min(rect.right, screen.width()), bottom = std::min(rect.bottom, screen.height());
    if (right - left < 10 || bottom - top < 10)
        return CRect();
    return rect;
}

void CNotesApp::LoadSettings()
{
    m_nMaximized = Read("Maximized", 1);
    m_rcFrame = ReadRect("FrameRect");
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_rcFrame = ClampFrameRect(m_rcFrame, screen ? screen->geometry().size() : QSize(1024, 768));
    m_rcViewSrc = ReadRect("ViewSrcRect");
    m_rcEditNote = ReadRect("EditNoteRect");
    m_nShowSources = Read("ShowSources", 1);
    m_nSourceSize = Read("SourceSize", 15);
    m_nSourceFormat = Read("SourceFormat", 1);
    m_nMaxNoteID = Read("MaxNoteID", 1000);
    m_nNoteSortID = Read("NoteSortID", 805);
    m_nShowCats = Read("ShowCats", 1);
    m_nCatsTop = Read("CatsTop", 0);
    m_nSourceTop = Read("SourceTop", 0);
    m_strListSelection = Profile::GetProfileString(kOptions, "ListSelection", "<SAVE_NEW_LIST>");
    m_dProgVersion = Atof(Profile::GetProfileString(kOptions, "ProgVersion", "-1"));
    m_dZoom = double(unsigned(Read("ZoomLvl", 100))) * 0.01;
    m_nShowCtrlBar = Read("ShowCtrlBar", 1);
    m_nActIndCtrlBar = Read("ActIndCtrlBar", 0);
    m_nCtrlBarSortSrc = Read("CtrlBarSortSrc", 30);
    m_nMaxAuthorID = Read("MaxAuthorID", 1);
    m_nShowSrcFilters = Read("ShowSrcFilters", 1);
    m_nCheckForUpdates = Read("CheckForUpdates", 1);
    m_nEnableSpellCheck = Read("EnableSpellCheck", 1);
    m_nGetEmail = Read("GetEmail", 1);
    m_nRunOnce = Read("szRunOnce", 1);
    m_nSaveWarning = Read("szSaveWarning", 1);
    m_nMarkBold = Read("MarkBold", 0);
    m_nMarkStrike = Read("MarkStrike", 0);
    m_nMarkItalics = Read("MarkItalics", 1);
    m_nMarkUnderline = Read("MarkUnderline", 1);
    m_nMarkSelColor = Read("MarkSelColor", 9);
    UpdateSpellMarkStyle();

    LoadSkinBitmaps(m_SkinBitmaps);
    m_fontImgTitle.Create(20, 700, QStringLiteral("Times New Roman"), 0);
    m_fontImgTitle.m_lf.lfUnderline = 1;
    m_fontImgTitle.LoadProfile(QStringLiteral("ImgTitleFont"), m_fontImgTitle.m_lf, m_fontImgTitle.m_crText);
    m_fontImgTitle.RecreateFont();
    m_fontAttachTitle.Create(15, 700, QStringLiteral("Arial"), 0);

    m_nRunAgent = 0;
    CRegistryKey key;
    CRegistryValue value;
    if (key.Open(AGENT_OPTIONS_KEY) == CRegistryKey::ERROR_SUCCESS &&
        key.QueryValue("RunAgent", value) == CRegistryKey::ERROR_SUCCESS)
        m_nRunAgent = int(value.AsDword(0));
}

bool CNotesApp::SaveSettings()
{
    bool written = true;
    const auto check = [&written](bool ok) { written = ok && written; };
    check(Write("Maximized", m_nMaximized));
    check(WriteRect("FrameRect", m_rcFrame));
    check(WriteRect("ViewSrcRect", m_rcViewSrc));
    check(WriteRect("EditNoteRect", m_rcEditNote));
    check(Write("ShowSources", m_nShowSources));
    check(Write("SourceSize", m_nSourceSize));
    check(Write("SourceFormat", m_nSourceFormat));
    check(Write("MaxNoteID", m_nMaxNoteID));
    check(Write("NoteSortID", m_nNoteSortID));
    check(Write("ShowCats", m_nShowCats));
    check(Write("CatsTop", m_nCatsTop));
    check(Write("SourceTop", m_nSourceTop));
    check(Profile::WriteProfileString(kOptions, "ListSelection", m_strListSelection));
    check(Profile::WriteProfileString(kOptions, "ProgVersion", DATA_VERSION_TEXT));
    // Cut, not rounded: a stored 29 comes back as 28.
    check(Write("ZoomLvl", int(m_dZoom * 100)));
    check(Write("ShowCtrlBar", m_nShowCtrlBar));
    check(Write("ActIndCtrlBar", m_nActIndCtrlBar));
    check(Write("CtrlBarSortSrc", m_nCtrlBarSortSrc));
    check(Write("MaxAuthorID", m_nMaxAuthorID));
    check(Write("ShowSrcFilters", m_nShowSrcFilters));
    check(Write("CheckForUpdates", m_nCheckForUpdates));
    check(Write("EnableSpellCheck", m_nEnableSpellCheck));
    check(Write("GetEmail", m_nGetEmail));
    check(Write("szRunOnce", m_nRunOnce));
    check(Write("szSaveWarning", m_nSaveWarning));
    check(Write("MarkBold", m_nMarkBold));
    check(Write("MarkStrike", m_nMarkStrike));
    check(Write("MarkItalics", m_nMarkItalics));
    check(Write("MarkUnderline", m_nMarkUnderline));
    check(Write("MarkSelColor", m_nMarkSelColor));

    CRegistryKey key;
    if (key.Open(AGENT_OPTIONS_KEY) == CRegistryKey::ERROR_SUCCESS)
        check(key.SetDwordValue("RunAgent", std::uint32_t(m_nRunAgent)) == CRegistryKey::ERROR_SUCCESS);

    CheckSettingsWritten(written);

    const QString lastViewed = GetFullPath("Data Files/LastViewList.dat");
    QString error;
    if (m_CurrentNotes.GetNoteIds().SaveToFile(lastViewed, &error))
        return written;
    Prompts().MessageBox(QStringLiteral("The list of the notes last viewed could not be saved to\n%1\n(%2)")
                             .arg(lastViewed, error),
                         QStringLiteral("Last Viewed List Not Saved"), PromptButtons::Ok,
                         PromptIcon::Warning);
    return false;
}

void CNotesApp::UpdateSpellMarkStyle()
{
    m_nSpellMarkFlags = 1 + (m_nMarkBold == 1 ? 2 : 0) + (m_nMarkItalics == 1 ? 4 : 0) +
                        (m_nMarkUnderline == 1 ? 8 : 0) + (m_nMarkStrike == 1 ? 64 : 0);
    m_crSpellMarkColor = NamedColors::ColorFromIndex(m_nMarkSelColor);
}
