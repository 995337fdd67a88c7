#pragma once

#include "platform/richtext/RtfControlWords.h"
#include "platform/richtext/RtfTypes.h"

// The formatting words of characters and paragraphs, shared by the text of a
// document and the definitions of its styles.
namespace RtfProperties
{
constexpr int kMaxTwips = 31680;  // 22 inches, the largest page a word processor offers
constexpr int kMaxListLevels = 9; // \ilvl 0 to 8

// Applies a character formatting word; false when the word is none. \plain is
// left to the caller, which knows the document's defaults.
bool ApplyChar(RtfCharState& c, RtfWord word, bool hasParam, int param);
// The same for paragraph formatting words; \pard is left to the caller.
bool ApplyPara(RtfParaState& p, RtfWord word, bool hasParam, int param);

inline bool Apply(RtfCharState& c, RtfParaState& p, RtfWord word, bool hasParam, int param)
{
    return ApplyChar(c, word, hasParam, param) || ApplyPara(p, word, hasParam, param);
}
} // namespace RtfProperties
