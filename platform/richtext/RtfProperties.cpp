/*
 * Translates single formatting words into fields of a character or paragraph state. Each function
 * is one switch that changes the state it is given and reports whether the word was one of its
 * own, so a caller can try characters first and paragraphs next. Nothing is remembered between
 * calls except in the state itself, as with the tab kind that waits for its position. Numbers from
 * the input are mostly clamped before they are stored.
 */
#include "platform/richtext/RtfProperties.h"

#include <QtGlobal>

namespace RtfProperties
{
namespace
{
constexpr int kMaxTabs = 64;

int Twips(int value)
{
    // Both signs are kept, because a first-line indent may hang to the left: -40000 becomes
    // -31680.
    return qBound(-kMaxTwips, value, kMaxTwips);
}

void SetUnderline(RtfCharState& c, bool on, RtfUnderline kind, bool words = false)
{
    // All underline kinds share one field, so switching any of them off removes whichever was set,
    // and the words-only flag goes with it.
    c.underline = on ? kind : RtfUnderline::None;
    c.underlineWords = on && words;
}
} // namespace

bool ApplyChar(RtfCharState& c, RtfWord word, bool hasParam, int param)
{
    // A toggle without a number means on: \b and \b1 switch on, \b0 switches off.
    const bool on = !hasParam || param != 0;
    switch (word)
    {
    case RtfWord::F:
        c.font = qMax(0, param);
        break;
    case RtfWord::Fs:
        // Sizes are in half points, so the fallback of 24 is 12 pt and the smallest size kept is 1
        // pt.
        c.halfPoints = param > 0 ? qBound(2, param, 3276) : 24;
        break;
    case RtfWord::B:
        c.bold = on;
        break;
    case RtfWord::I:
        c.italic = on;
        break;
    case RtfWord::Ul:
        SetUnderline(c, on, RtfUnderline::Single);
        break;
    case RtfWord::Uld:
        SetUnderline(c, on, RtfUnderline::Dot);
        break;
    case RtfWord::Uldash:
        SetUnderline(c, on, RtfUnderline::Dash);
        break;
    case RtfWord::Uldashd:
        SetUnderline(c, on, RtfUnderline::DashDot);
        break;
    case RtfWord::Uldashdd:
        SetUnderline(c, on, RtfUnderline::DashDotDot);
        break;
    case RtfWord::Ulwave:
        SetUnderline(c, on, RtfUnderline::Wave);
        break;
    case RtfWord::Ulw:
        SetUnderline(c, on, RtfUnderline::Single, true);
        break;
    case RtfWord::Ulnone:
        SetUnderline(c, false, RtfUnderline::None);
        break;
    case RtfWord::Scaps:
        // Small capitals (1) and capitals (2) share one field. Switching one off must leave the
        // other alone: after \caps, \scaps0 keeps 2.
        c.caps = on ? 1 : c.caps == 1 ? 0 : c.caps;
        break;
    case RtfWord::Caps:
        c.caps = on ? 2 : c.caps == 2 ? 0 : c.caps;
        break;
    case RtfWord::Strike:
        c.strike = on;
        break;
    case RtfWord::V:
        c.hidden = on;
        break;
    case RtfWord::Super:
        c.vertical = 1;
        break;
    case RtfWord::Sub:
        c.vertical = 2;
        break;
    case RtfWord::Nosupersub:
        c.vertical = 0;
        break;
    case RtfWord::Up:
        c.vertical = on ? 1 : 0;
        break;
    case RtfWord::Dn:
        c.vertical = on ? 2 : 0;
        break;
    case RtfWord::Cf:
        c.foreground = qMax(0, param);
        break;
    case RtfWord::Cb:
    // Both words write the same field, so the later one wins.
    case RtfWord::Highlight:
        c.background = qMax(0, param);
        break;
    default:
        return false;
    }
    return true;
}

bool ApplyPara(RtfParaState& p, RtfWord word, bool hasParam, int param)
{
    const bool on = !hasParam || param != 0;
    switch (word)
    {
    case RtfWord::Ql:
        p.align = 0;
        break;
    case RtfWord::Qc:
        p.align = 1;
        break;
    case RtfWord::Qr:
        p.align = 2;
        break;
    case RtfWord::Qj:
        p.align = 3;
        break;
    case RtfWord::Li:
        p.leftIndent = Twips(param);
        break;
    case RtfWord::Fi:
        p.firstIndent = Twips(param);
        break;
    case RtfWord::Ri:
        p.rightIndent = Twips(param);
        break;
    case RtfWord::Sb:
        p.spaceBefore = qBound(0, param, kMaxTwips);
        break;
    case RtfWord::Sa:
        p.spaceAfter = qBound(0, param, kMaxTwips);
        break;
    case RtfWord::Sl:
        p.lineSpacing = Twips(param);
        break;
    case RtfWord::Slmult:
        p.lineMultiple = on;
        break;
    case RtfWord::Tqc:
        p.tabKind = RtfTab::Centre;
        break;
    case RtfWord::Tqr:
        p.tabKind = RtfTab::Right;
        break;
    case RtfWord::Tqdec:
        p.tabKind = RtfTab::Decimal;
        break;
    case RtfWord::Tx:
        // A stop past the limit or at a position of zero or less is dropped, but the waiting kind
        // is used up either way. \tqr\tx1440\tx2880 gives a right stop at 1440 and a left one at
        // 2880.
        if (p.tabs.size() < kMaxTabs && param > 0)
            p.tabs.append({qMin(param, kMaxTwips), p.tabKind});
        p.tabKind = RtfTab::Left;
        break;
    case RtfWord::Tb:
        p.tabKind = RtfTab::Left; // a bar, not a stop: nothing Qt can show
        break;
    case RtfWord::Cbpat:
        p.background = qMax(0, param);
        break;
    case RtfWord::Intbl:
        p.inTable = on;
        break;
    case RtfWord::Ls:
        p.listOverride = param;
        break;
    case RtfWord::Ilvl:
        // Levels count from 0, so \ilvl12 ends up as 8, the ninth level.
        p.listLevel = qBound(0, param, kMaxListLevels - 1);
        break;
    default:
        return false;
    }
    return true;
}
} // namespace RtfProperties
