#pragma once

#include "citation/CitationTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

// The citation formatters as data.
//
// Every (source type, citation style) pair has one formatter. All of them run
// through one skeleton, CSource::FormatWith:
//
//   1. The citation starts empty.
//   2. Slot 2 is replaced by the record's date rendered with the formatter's
//      date rule (empty when the record has no date).
//   3. The rows run in order. A row whose condition does not hold adds nothing.
//      Row kinds:
//        Authors()                      the author block: the style's author
//                                       form over the source's authors, stored
//                                       as the author-list text with a "." added
//                                       when not empty, then appended with " ".
//        Field(slot, pre, suf, sep)     pre + value + suf + sep, or nothing when
//                                       the slot is empty.
//        Ordinal(slot, pre, suf, sep)   the same, with a number value turned into
//                                       its ordinal (2 -> 2nd).
//        Text("literal")                appends the literal.
//        Trim()                         drops trailing white space, then one
//                                       trailing "," or ":" (a trim always closes
//                                       a parenthesised group).
//        Date("pattern")                appends the date rendered with the
//                                       pattern, only when the record has a date.
//   4. Each run rule whose condition holds marks the first occurrence of its
//      slot's trimmed text in the finished citation (two characters or more).
//
// Conditions are tested against the slots as they stand after step 2 (so
// Present(2) means a date was rendered) and against the record's date flag:
//
//   Always, Present(7), Absent(7), DateValid, NoDate,
//   AnyPresent({3, 4, 5}), AllAbsent({3, 4}), and any combination with && and ||
//   ("7 absent or 8 present" is Absent(7) || Present(8)).
//
// Rows that are alternatives ("rows that share a number") are simply listed one
// after the other, each with its own condition.
//
// A type's file (BookCitations.cpp and its six siblings) writes each
// formatter as constexpr tables and lists them by style, e.g. Book in MLA:
//
//   constexpr CitationRow kMlaRows[] = {
//       Cite::Authors(),
//       Cite::Field(7, "\"", ".\"", " "),
//       Cite::Field(0, "", ".", " "),
//       Cite::Field(8, "Eds. ", ".", " "),
//       Cite::Field(3, "Vol. ", ".", " "),
//       Cite::Ordinal(5, "", " ed.", " "),
//       Cite::Field(6, "", ":", " "),
//       Cite::Field(1, "", ",", " "),
//       Cite::Field(2, "", ".", " "),
//       Cite::Field(4, "", "", "."),
//   };
//   constexpr CitationRunRule kMlaRuns[] = {{0, RunUnderline}};
//   constexpr CitationFormatter kMla{{"%Y"}, kMlaRows, kMlaRuns};
//
//   const CitationFormatterSet& BookCitations()
//   {
//       static const CitationFormatterSet set{&kGenericByTitle, &kGenericByAuthor, ..., &kOxford};
//       return set;
//   }
//
// Rows with conditions: Cite::Field(0, "In ", ".", " ", Cite::Present(7)),
// Cite::Text("(", Cite::AnyPresent({3, 4, 5})), Cite::Trim(Cite::AnyPresent({3, 4, 5})),
// Cite::Date("%B %d. ", Cite::DateValid). Runs that depend on a slot ("0 Title
// when 7 absent / 7 Series when 7 present") are two rules with conditions:
// {0, RunItalic, Cite::Absent(7)}, {7, RunItalic, Cite::Present(7)}; no runs is {}.
// The date rule {"%Y, %B %d", "%Y"} uses the second pattern when the record's
// year-only value is exactly 1; {"%Y"} ignores year-only.
//
// The author forms of the styles (which author-list formatter, initials,
// conjunction, upper-casing ...) are the engine's, not the tables': an
// Authors() row needs nothing more. A style whose entry is still null formats
// to nothing, as an unknown style does.

// A condition in disjunctive form: it holds when any of its clauses holds; a
// clause holds when every slot in `present` is non-empty and every slot in
// `absent` is empty. Bit kDateBit stands for "the record has a date".
struct CitationCondition
{
    static constexpr int kMaxClauses = 8;
    static constexpr int kDateBit = 31;

    struct Clause
    {
        std::uint32_t present = 0;
        std::uint32_t absent = 0;
    };

    std::array<Clause, kMaxClauses> clauses{};
    int count = 1; // one empty clause: always holds

    // state: bit n set when slot n is non-empty, kDateBit when there is a date.
    constexpr bool Holds(std::uint32_t state) const
    {
        for (int i = 0; i < count; ++i)
        {
            const Clause& c = clauses[i];
            if ((state & c.present) == c.present && (state & c.absent) == 0)
                return true;
        }
        return false;
    }

    static constexpr CitationCondition Of(std::uint32_t present, std::uint32_t absent)
    {
        CitationCondition c;
        c.clauses[0] = {present, absent};
        return c;
    }
};

constexpr CitationCondition operator||(const CitationCondition& a, const CitationCondition& b)
{
    if (a.count + b.count > CitationCondition::kMaxClauses)
        throw "citation condition too complex";
    CitationCondition r = a;
    for (int i = 0; i < b.count; ++i)
        r.clauses[r.count++] = b.clauses[i];
    return r;
}

constexpr CitationCondition operator&&(const CitationCondition& a, const CitationCondition& b)
{
    if (a.count * b.count > CitationCondition::kMaxClauses)
        throw "citation condition too complex";
    CitationCondition r;
    r.count = 0;
    for (int i = 0; i < a.count; ++i)
        for (int j = 0; j < b.count; ++j)
            r.clauses[r.count++] = {a.clauses[i].present | b.clauses[j].present,
                                    a.clauses[i].absent | b.clauses[j].absent};
    return r;
}

struct CitationRow
{
    enum Kind
    {
        Authors,
        Field,
        Text,
        Trim,
        Date
    };

    Kind kind = Text;
    int slot = -1;
    const char* prefix = ""; // Text: the literal; Date: the pattern
    const char* suffix = "";
    const char* separator = "";
    bool ordinal = false;
    CitationCondition when;
};

struct CitationRunRule
{
    constexpr CitationRunRule(int slot_, int kind_, CitationCondition when_ = {})
        : slot(slot_), kind(kind_), when(when_)
    {
    }

    int slot;
    int kind; // FormattingRunKind
    CitationCondition when;
};

struct CitationDateRule
{
    constexpr CitationDateRule(const char* pattern_, const char* yearOnlyPattern_ = nullptr)
        : pattern(pattern_), yearOnlyPattern(yearOnlyPattern_)
    {
    }

    const char* pattern;
    const char* yearOnlyPattern; // null: year-only is ignored
};

struct CitationFormatter
{
    CitationDateRule date;
    std::span<const CitationRow> rows;
    std::span<const CitationRunRule> runs;
};

// One type's formatters, indexed by CitationStyle; null where none is defined
// yet (such a style formats to nothing, like an unknown style).
using CitationFormatterSet = std::array<const CitationFormatter*, CITATION_STYLE_COUNT>;

// The words the tables are written in.
namespace Cite
{
inline constexpr CitationCondition Always{};
inline constexpr CitationCondition DateValid = CitationCondition::Of(1u << CitationCondition::kDateBit, 0);
inline constexpr CitationCondition NoDate = CitationCondition::Of(0, 1u << CitationCondition::kDateBit);

constexpr CitationCondition Present(int slot)
{
    return CitationCondition::Of(1u << slot, 0);
}
constexpr CitationCondition Absent(int slot)
{
    return CitationCondition::Of(0, 1u << slot);
}
constexpr CitationCondition AnyPresent(std::initializer_list<int> fields)
{
    CitationCondition r;
    r.count = 0;
    for (int s : fields)
        r = r.count == 0 ? Present(s) : (r || Present(s));
    return r;
}
constexpr CitationCondition AllAbsent(std::initializer_list<int> fields)
{
    std::uint32_t mask = 0;
    for (int s : fields)
        mask |= 1u << s;
    return CitationCondition::Of(0, mask);
}

constexpr CitationRow Authors(CitationCondition when = Always)
{
    return {CitationRow::Authors, -1, "", "", "", false, when};
}
constexpr CitationRow Field(int slot, const char* prefix, const char* suffix, const char* separator,
                            CitationCondition when = Always)
{
    return {CitationRow::Field, slot, prefix, suffix, separator, false, when};
}
constexpr CitationRow Ordinal(int slot, const char* prefix, const char* suffix, const char* separator,
                              CitationCondition when = Always)
{
    return {CitationRow::Field, slot, prefix, suffix, separator, true, when};
}
constexpr CitationRow Text(const char* literal, CitationCondition when = Always)
{
    return {CitationRow::Text, -1, literal, "", "", false, when};
}
constexpr CitationRow Trim(CitationCondition when = Always)
{
    return {CitationRow::Trim, -1, "", "", "", false, when};
}
constexpr CitationRow Date(const char* pattern, CitationCondition when = Always)
{
    return {CitationRow::Date, -1, pattern, "", "", false, when};
}
} // namespace Cite

// The number text with its English ordinal suffix: 1st, 11th, 22nd, 113th.
QString FormatOrdinal(const QString& number);
// True when the value looks like a number to the ordinal rule: it holds no
// letter a-z/A-Z and none of , . ; [ ] = - ! @ # $ % ^ & * ( ) _ + { } | : < > ?
bool IsOrdinalCandidate(const QString& value);
