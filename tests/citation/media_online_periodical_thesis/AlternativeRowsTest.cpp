/*
 * Checks the citation tables of four source types for rows that would print the same piece twice.
 * A hand-kept list gives each formatter row a step number, and for every possible state of the
 * slots and the date flag at most one row of a step may apply. It evaluates the row conditions
 * alone and formats no citation, so a step without an applying row passes.
 */
#include "citation/CitationTables.h"
#include "notesdb/Source.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
// The step number of each row of a formatter's table, in order; rows sharing
// a number are alternatives.
using StepNumbers = std::vector<int>;

// These three serve tables without alternatives: no number repeats, so such a table can fail only
// on its row count.
const StepNumbers k1to6{1, 2, 3, 4, 5, 6};
const StepNumbers k1to7{1, 2, 3, 4, 5, 6, 7};
const StepNumbers k1to8{1, 2, 3, 4, 5, 6, 7, 8};

struct TypeSteps
{
    const char* name;
    // Stored as a function pointer and called only in the test, so building the list does not
    // touch the formatter tables.
    const CitationFormatterSet& (*set)();
    // Must have one entry per style in enum order, because the test uses the same index here and
    // in the formatter set.
    std::vector<StepNumbers> styles; // by CitationStyle
};

const std::vector<TypeSteps>& AllSteps()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<TypeSteps> steps{
        {"Multimedia",
         &MultimediaCitations,
         {
             {1, 2, 3, 4, 4, 5, 6, 7},       // Generic by Title
             {1, 2, 3, 4, 4, 5, 6, 7},       // Generic by Author
             k1to7,                          // ACM
             {1, 2, 3, 3, 3, 3, 4, 5, 6, 7}, // ACS
             k1to7,                          // APSA
             {1, 2, 3, 3, 3, 3, 4, 5, 6, 7}, // AMA
             {1, 2, 3, 4, 4, 5, 6, 7},       // ASA
             {1, 2, 3, 3, 3, 3, 4, 5, 6, 7}, // Harvard
             k1to7,                          // MLA
             {1, 2, 3, 4, 4, 5, 6, 7},       // APA
             {1, 2, 2, 3, 4, 5, 6, 7},       // CSE/CBE
             {1, 2, 3, 3, 4, 5, 6, 7},       // Chicago (Humanities)
             k1to8,                          // Chicago (Author-Date)
             k1to7,                          // Oxford
         }},
        {"Online",
         &OnlineCitations,
         {
             k1to7,
             k1to7,
             k1to7,
             k1to7,
             k1to7,
             {1, 2, 3, 4, 4, 5, 6, 7},
             k1to7,
             k1to7,
             k1to7,
             {1, 2, 3, 4, 5, 6, 6, 7},
             {1, 2, 3, 4, 4, 4, 5, 6, 7},
             {1, 2, 3, 4, 4, 5, 6, 6, 7},
             {1, 2, 3, 4, 5, 6, 6, 7},
             {1, 2, 3, 4, 5, 5, 6, 7},
         }},
        {"Periodical",
         &PeriodicalCitations,
         {
             k1to6,
             k1to6,
             k1to6,
             {1, 2, 3, 4, 4, 5, 5, 6},
             {1, 2, 3, 4, 4, 5, 6, 6, 7},
             {1, 2, 3, 4, 4, 5, 5, 6},
             k1to6,
             {1, 2, 3, 4, 4, 5, 5, 6, 6, 7},
             {1, 2, 3, 4, 4, 5, 5, 6},
             {1, 2, 3, 4, 4, 5, 5, 6},
             {1, 2, 3, 4, 4, 5, 5, 6},
             {1, 2, 3, 4, 4, 5, 5, 6},
             {1, 2, 3, 4, 4, 5, 6, 6, 7},
             {1, 2, 3, 4, 4, 5, 5, 6},
         }},
        {"Dissertation/Thesis",
         &ThesisCitations,
         {
             k1to8,
             k1to8,
             {1, 2, 3, 4, 5, 6, 6, 7, 8},
             {1, 2, 3, 4, 5, 6, 6, 7},
             k1to8,
             {1, 2, 3, 4, 5, 5, 6, 7, 7, 8},
             k1to8,
             {1, 2, 3, 4, 5, 6, 6, 7, 7, 8},
             k1to8,
             {1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10},
             {1, 2, 2, 3, 4, 4, 5, 6, 7, 8},
             k1to8,
             k1to8,
             {1, 2, 3, 4, 5, 6, 7, 7, 8},
         }},
    };
    return steps;
}

// Every combination of non-empty slots 0-8 and the date flag; slot 2 is
// non-empty exactly when there is a date, as after the date rule.
std::vector<std::uint32_t> AllStates()
{
    // Slot 2 is left out because the date flag sets it below. Bit i of the counter stands for
    // fields[i], so counter bit 2 means slot 3; counter bit 8 is the date.
    const int fields[] = {0, 1, 3, 4, 5, 6, 7, 8};
    std::vector<std::uint32_t> states;
    for (std::uint32_t bits = 0; bits < (1u << 9); ++bits)
    {
        std::uint32_t state = 0;
        for (int i = 0; i < 8; ++i)
            if (bits & (1u << i))
                state |= 1u << fields[i];
        if (bits & (1u << 8))
            state |= (1u << CitationCondition::kDateBit) | (1u << FieldDate);
        states.push_back(state);
    }
    return states;
}
} // namespace

TEST(CitationAlternatives, NoTwoRowsOfOneStepApplyTogether)
{
    const std::vector<std::uint32_t> states = AllStates();
    for (const TypeSteps& type : AllSteps())
    {
        // This check and the two below protect the indexing that follows. If one fails, the whole
        // test ends and later types are not examined.
        ASSERT_EQ(type.styles.size(), size_t(CITATION_STYLE_COUNT));
        for (int style = 0; style < CITATION_STYLE_COUNT; ++style)
        {
            SCOPED_TRACE(std::string(type.name) + " " + CSource::GetStyleName(style).toStdString());
            const CitationFormatter* formatter = type.set()[style];
            ASSERT_NE(formatter, nullptr);
            const StepNumbers& steps = type.styles[style];
            ASSERT_EQ(formatter->rows.size(), steps.size());
            // The first state in which two alternatives apply, if any.
            for (std::uint32_t state : states)
            {
                // Counts the applying rows per step. With the steps 1, 2, 3, 4, 4, the fourth and
                // fifth rows both add to entry 4, and a count of 2 is a clash.
                std::map<int, int> applying;
                for (size_t r = 0; r < steps.size(); ++r)
                    if (formatter->rows[r].when.Holds(state))
                        ++applying[steps[r]];
                const auto clash = std::find_if(applying.begin(), applying.end(),
                                                [](const auto& step) { return step.second > 1; });
                if (clash != applying.end())
                {
                    // The state is printed in hex with one bit per slot, so 0x3 means slots 0 and
                    // 1 are filled. The failure does not end the test, and the break leaves only
                    // the loop over states: each style reports its first clash and the next style
                    // still runs.
                    ADD_FAILURE() << "step " << clash->first << " in state 0x" << std::hex << state;
                    break;
                }
            }
        }
    }
}
