#pragma once

#include "platform/Colorref.h"
#include "platform/Rect.h"

#include <QString>
#include <climits>
#include <cstdint>

// One value of the shared profile: its section and name, what a missing value
// reads as and, where the user picks it from a control, the range offered.
struct IntSetting
{
    const char* section;
    const char* entry;
    int defaultValue;
    int minimum = INT_MIN;
    int maximum = INT_MAX;
};

struct TextSetting
{
    const char* section;
    const char* entry;
    const char* defaultValue;
};

// Kept as 16 bytes (left, top, right, bottom, 32-bit little-endian); a missing
// or short value reads as 0, 0, 0, 0.
struct RectSetting
{
    const char* section;
    const char* entry;
};

// A section of font values (CFontInfo reads and writes them) and the font that
// stands for every value the section lacks.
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
};

// The one home of the settings of every program: each key with its default is
// written here once, and the programs read and write the profile through this
// class only.
class CSettings
{
public:
    static constexpr const char* kOptions = "Options";

    static constexpr IntSetting Maximized{kOptions, "Maximized", 1};
    static constexpr RectSetting FrameRect{kOptions, "FrameRect"};
    static constexpr RectSetting ViewSrcRect{kOptions, "ViewSrcRect"};
    static constexpr RectSetting EditNoteRect{kOptions, "EditNoteRect"};
    static constexpr IntSetting ShowSources{kOptions, "ShowSources", 1};
    static constexpr IntSetting SourceSize{kOptions, "SourceSize", 15, 5, 100};
    static constexpr IntSetting SourceFormat{kOptions, "SourceFormat", 1};
    static constexpr IntSetting MaxNoteID{kOptions, "MaxNoteID", 1000};
    static constexpr IntSetting NoteSortID{kOptions, "NoteSortID", 805};
    static constexpr IntSetting ShowCats{kOptions, "ShowCats", 1};
    static constexpr IntSetting CatsTop{kOptions, "CatsTop", 0};
    static constexpr IntSetting SourceTop{kOptions, "SourceTop", 0};
    static constexpr TextSetting ListSelection{kOptions, "ListSelection", "<SAVE_NEW_LIST>"};
    static constexpr TextSetting ProgVersion{kOptions, "ProgVersion", "-1"};
    static constexpr IntSetting ZoomLvl{kOptions, "ZoomLvl", 100};
    static constexpr IntSetting ShowCtrlBar{kOptions, "ShowCtrlBar", 1};
    static constexpr IntSetting ActIndCtrlBar{kOptions, "ActIndCtrlBar", 0};
    static constexpr IntSetting CtrlBarSortSrc{kOptions, "CtrlBarSortSrc", 30};
    static constexpr IntSetting MaxAuthorID{kOptions, "MaxAuthorID", 1};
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
    static constexpr IntSetting MarkSelColor{kOptions, "MarkSelColor", 9, 0, 15};

    static constexpr FontSetting ImgTitleFont{"ImgTitleFont", 20, 700, "Times New Roman", true, 0};
    static constexpr FontSetting EditTextFont{"EditTextFont", 18, 400, "Times New Roman", false, 0};

    // The agent's values; only this raw value counts as yes.
    static constexpr std::uint32_t RawYes = 2112;
    static constexpr RawSetting TrayIcon{"TrayIcon", RawYes};
    static constexpr RawSetting StartupAgent{"StartupAgent", 0};
    static constexpr RawSetting RunAgent{"RunAgent", 0};
    static constexpr RawSetting Hotkey{"Hotkey", 83};      // the letter S
    static constexpr RawSetting HotkeyMod{"HotkeyMod", 6}; // Ctrl+Shift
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

    // A missing value, or one of another type, reads as the default.
    static int Read(const IntSetting& setting);
    static QString Read(const TextSetting& setting);
    static CRect Read(const RectSetting& setting);
    static std::uint32_t Read(const RawSetting& setting);
    // False when the value is missing; value is left as it was then.
    static bool Query(const RawSetting& setting, std::uint32_t& value);

    // False when the profile could not be written.
    static bool Write(const IntSetting& setting, int value);
    static bool Write(const TextSetting& setting, const QString& value);
    static bool Write(const RectSetting& setting, const CRect& rect);
    static bool Write(const RawSetting& setting, std::uint32_t value);
};
