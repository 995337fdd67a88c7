#pragma once

#include "platform/Colorref.h"
#include "platform/Profile.h"
#include "platform/Rect.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

// One value of the shared profile: its section and name, what a missing value
// reads as, and the values it takes. A stored value outside them reads as the
// default, as a missing one does.
struct IntSetting
{
    const char* section;
    const char* entry;
    int defaultValue;
    int minimum = INT_MIN;
    int maximum = INT_MAX;
    // When not empty, the only values the setting takes.
    std::span<const int> allowed = {};

    constexpr bool Takes(int value) const
    {
        if (value < minimum || value > maximum)
            return false;
        return allowed.empty() || std::find(allowed.begin(), allowed.end(), value) != allowed.end();
    }
};

struct TextSetting
{
    const char* section;
    const char* entry;
    const char* defaultValue;
};

// A number kept as text, read as the C runtime's text-to-double reads it.
struct NumberTextSetting
{
    const char* section;
    const char* entry;
    const char* defaultValue;
    double minimum;
    double maximum;
};

// Kept as 16 bytes (left, top, right, bottom, 32-bit little-endian); a missing
// or short value, or one whose corners lie beyond the coordinates a window
// can take or the wrong way round, reads as 0, 0, 0, 0.
struct RectSetting
{
    const char* section;
    const char* entry;
};

// A section of font values (CFontInfo reads and writes them) and the font that
// stands for every value the section lacks or holds out of its range.
struct FontSetting
{
    const char* section;
    int height;
    int weight;
    const char* face;
    bool underline;
    COLORREF color;
};

// A raw DWORD of the "Options" key that the main program and the capture agent
// share through CRegistryKey, and what a program takes when it is absent.
struct RawSetting
{
    const char* entry;
    std::uint32_t absentValue;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = UINT32_MAX;
};

// One value of a font section and the values it takes.
struct FontValue
{
    const char* entry;
    int minimum;
    int maximum;
};

// The one home of the settings of every program: each key with its default
// and the values it takes is written here once, and the programs read and
// write the profile through this class only. Where the programs' own tests
// give every value a meaning (flags: non-zero, greater than 0, exactly 1), a
// setting takes every value.
class CSettings
{
public:
    static constexpr const char* kOptions = "Options";

    // Writes made while a batch is open reach the file together.
    using Batch = Profile::Batch;

    // The note sorts of the search bar's sort combo.
    static constexpr int kNoteSorts[] = {701, 702, 703, 704, 705, 801, 802, 803, 804, 805};
    // How the side bar's sources page groups the sources: publication, authors, title.
    static constexpr int kSourceGroupings[] = {10, 20, 30};
    // Ids run from 1 up; a counter holds the last id handed out, 0 before the first.
    static constexpr int kMaxId = INT_MAX;

    static constexpr IntSetting Maximized{kOptions, "Maximized", 1};
    static constexpr RectSetting FrameRect{kOptions, "FrameRect"};
    static constexpr RectSetting ViewSrcRect{kOptions, "ViewSrcRect"};
    static constexpr RectSetting EditNoteRect{kOptions, "EditNoteRect"};
    static constexpr IntSetting ShowSources{kOptions, "ShowSources", 1};
    static constexpr IntSetting SourceSize{kOptions, "SourceSize", 15, 5, 100};
    // A citation style, 0 (Generic by Title) to 13 (Oxford).
    static constexpr IntSetting SourceFormat{kOptions, "SourceFormat", 1, 0, 13};
    static constexpr IntSetting MaxNoteID{kOptions, "MaxNoteID", 1000, 0, kMaxId};
    static constexpr IntSetting NoteSortID{kOptions, "NoteSortID", 805, 701, 805, kNoteSorts};
    static constexpr IntSetting ShowCats{kOptions, "ShowCats", 1};
    static constexpr IntSetting CatsTop{kOptions, "CatsTop", 0};
    static constexpr IntSetting SourceTop{kOptions, "SourceTop", 0};
    static constexpr TextSetting ListSelection{kOptions, "ListSelection", "<SAVE_NEW_LIST>"};
    static constexpr NumberTextSetting ProgVersion{kOptions, "ProgVersion", "-1", -1.0, 100.0};
    // The search bar's zooms, in percent.
    static constexpr IntSetting ZoomLvl{kOptions, "ZoomLvl", 100, 10, 200};
    static constexpr IntSetting ShowCtrlBar{kOptions, "ShowCtrlBar", 1};
    // The side bar's three pages: categories, key words, sources.
    static constexpr IntSetting ActIndCtrlBar{kOptions, "ActIndCtrlBar", 0, 0, 2};
    static constexpr IntSetting CtrlBarSortSrc{kOptions, "CtrlBarSortSrc", 30, 10, 30, kSourceGroupings};
    static constexpr IntSetting MaxAuthorID{kOptions, "MaxAuthorID", 1, 0, kMaxId};
    static constexpr IntSetting ShowSrcFilters{kOptions, "ShowSrcFilters", 1};
    static constexpr IntSetting CheckForUpdates{kOptions, "CheckForUpdates", 1};
    static constexpr IntSetting EnableSpellCheck{kOptions, "EnableSpellCheck", 1};
    static constexpr IntSetting GetEmail{kOptions, "GetEmail", 1};
    static constexpr IntSetting RunOnce{kOptions, "szRunOnce", 1};
    static constexpr IntSetting SaveWarning{kOptions, "szSaveWarning", 1};
    static constexpr IntSetting MarkBold{kOptions, "MarkBold", 0};
    static constexpr IntSetting MarkStrike{kOptions, "MarkStrike", 0};
    static constexpr IntSetting MarkItalics{kOptions, "MarkItalics", 1};
    static constexpr IntSetting MarkUnderline{kOptions, "MarkUnderline", 1};
    // An index into the 16 named colours.
    static constexpr IntSetting MarkSelColor{kOptions, "MarkSelColor", 9, 0, 15};

    static constexpr FontSetting ImgTitleFont{"ImgTitleFont", 20, 700, "Times New Roman", true, 0};
    static constexpr FontSetting EditTextFont{"EditTextFont", 18, 400, "Times New Roman", false, 0};
    // The values of a font section. A height is in pixels (a negative one an
    // em size): no font is drawn taller than 1000 pixels. Weights are
    // LOGFONT's 0 to 1000; the flags, character set and colour parts are bytes.
    static constexpr FontValue FontHeight{"Height", -1000, 1000};
    static constexpr FontValue FontWeight{"Weight", 0, 1000};
    static constexpr FontValue FontItalic{"Italic", 0, 255};
    static constexpr FontValue FontUnderline{"Underline", 0, 255};
    static constexpr FontValue FontPitchAndFamily{"PitchAndFamily", 0, 255};
    static constexpr FontValue FontCharSet{"CharSet", 0, 255};
    static constexpr FontValue FontRed{"Red", 0, 255};
    static constexpr FontValue FontBlue{"Blue", 0, 255};
    static constexpr FontValue FontGreen{"Green", 0, 255};
    static constexpr const char* kFontFaceName = "FaceName";

    // The agent's values; only this raw value counts as yes.
    static constexpr std::uint32_t RawYes = 2112;
    static constexpr RawSetting TrayIcon{"TrayIcon", RawYes};
    static constexpr RawSetting StartupAgent{"StartupAgent", 0};
    static constexpr RawSetting RunAgent{"RunAgent", 0};
    // A virtual-key code and the modifier flags Alt 1, Ctrl 2, Shift 4, Windows 8.
    static constexpr RawSetting Hotkey{"Hotkey", 83, 1, 254};     // the letter S
    static constexpr RawSetting HotkeyMod{"HotkeyMod", 6, 0, 15}; // Ctrl+Shift
    static constexpr RawSetting AgentRunning{"AgentRunning", 0};

    // The online services' host, namespaces and sign-in, set by the installation.
    static constexpr TextSetting ServiceHostUrl{kOptions, "ServiceHostUrl", ""};
    static constexpr TextSetting ActionLogNamespace{kOptions, "ActionLogNamespace", ""};
    static constexpr TextSetting UpdateServiceNamespace{kOptions, "UpdateServiceNamespace", ""};
    static constexpr TextSetting NotificationNamespace{kOptions, "NotificationNamespace", ""};
    static constexpr TextSetting ServiceUserName{kOptions, "ServiceUserName", ""};
    static constexpr TextSetting ServicePassword{kOptions, "ServicePassword", ""};
    // The random identifiers of this installation and this computer.
    static constexpr TextSetting InstallationID{kOptions, "InstallationID", ""};
    static constexpr TextSetting ComputerID{kOptions, "ComputerID", ""};

    // A missing value, one of another type or one outside its range reads as the default.
    static int Read(const IntSetting& setting);
    // The same, except that a value outside the range reads as outOfRange.
    static int Read(const IntSetting& setting, int outOfRange);
    static QString Read(const TextSetting& setting);
    static double Read(const NumberTextSetting& setting);
    static CRect Read(const RectSetting& setting);
    static std::uint32_t Read(const RawSetting& setting);
    // False when the value is missing; value is left as it was then. A value
    // outside its range reads as the absent value.
    static bool Query(const RawSetting& setting, std::uint32_t& value);
    static int Read(const QString& section, const FontValue& value, int defaultValue);
    static QString ReadFontFace(const QString& section, const QString& defaultFace);

    // False when the profile could not be written.
    static bool Write(const IntSetting& setting, int value);
    static bool Write(const TextSetting& setting, const QString& value);
    static bool Write(const NumberTextSetting& setting, const QString& value);
    static bool Write(const RectSetting& setting, const CRect& rect);
    static bool Write(const RawSetting& setting, std::uint32_t value);
    static bool Write(const QString& section, const FontValue& value, int number);
    static bool WriteFontFace(const QString& section, const QString& face);
};
