#pragma once

#include <QString>
#include <QtGlobal>

// Checking options of the spelling service. The values are the option ids the
// main program sets at start-up, so they also name the options on disk.
enum class SpellOption : quint32
{
    IgnoreAllCapsWords = 0x8,      // "NASA", "HTML"
    IgnoreNonAlphaWords = 0x20000, // words holding digits: "2nd", "mp3", "1,234"
    IgnoreDomainNames = 0x40000,   // URLs, e-mail addresses, "example.com"
    IgnoreHtmlMarkups = 0x200000,  // "<b>", "</a>"
};

// The mark style bits (the application's spell-mark flags).
namespace SpellMark
{
constexpr int Color = 1;
constexpr int Bold = 2;
constexpr int Italic = 4;
constexpr int Underline = 8;
constexpr int Strike = 64;
} // namespace SpellMark

// A word in a checked text: offsets count QString (UTF-16) units of that text.
struct SpellWord
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool hasDigit = false;  // a digit inside
    bool allCaps = false;   // letters, none of them lower case
    bool hasHyphen = false; // a compound joined by hyphens

    qsizetype end() const { return start + length; }
};
