/*
 * Runs SpellTokenizer over short sample texts and checks which words come out, where they lie and
 * which flags they carry. The table at the top feeds Split and compares word texts; the separate
 * tests below it check offsets, flags, the splitting of compounds and the normalizing of
 * apostrophes and hyphens. Words are spans into the source text, so the text has to be kept next
 * to the word list to read a word back.
 */
#include "platform/spell/SpellTokenizer.h"
#include "SpellTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// One row of the table: a UTF-8 literal, the two skip switches in the order Split takes them, and
// the expected words in text order. Rows are brace-initialized, so the order of the fields
// matters.
struct SplitCase
{
    const char* text;
    bool skipMarkup;
    bool skipDomains;
    QStringList words;
};

QString Utf8(const char* s)
{
    return QString::fromUtf8(s);
}

class TokenizerTable : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(TokenizerTable, SplitsIntoTheWordsAWordProcessorChecks)
{
    const SplitCase& c = GetParam();
    const QString text = Utf8(c.text);
    // Comparing texts rather than spans keeps the rows readable; exact offsets are checked in a
    // test of their own.
    EXPECT_EQ(SpellTest::Texts(text, SpellTokenizer::Split(text, c.skipMarkup, c.skipDomains)), c.words)
        << c.text;
}

// Two sample texts appear twice, with both switches on and then off, which shows what the switches
// alone change: exmple.com vanishes with them on and becomes "exmple" and "com" with them off. In
// "<a <b <c" no '>' follows, so nothing is skipped as a tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizerTable,
    ::testing::Values(
        // Inner apostrophes and hyphens join; dashes and outer quotes separate.
        SplitCase{"Don't stop—it's well-known.", true, true, {"Don't", "stop", "it's", "well-known"}},
        SplitCase{"o’clock ‘quoted’ students' 'tis --x-- a-",
                  true,
                  true,
                  {Utf8("o’clock"), "quoted", "students", "tis", "x", "a"}},
        SplitCase{"Call 555-1234 on the 2nd, mp3 files;x",
                  true,
                  true,
                  {"Call", "555-1234", "on", "the", "2nd", "mp3", "files", "x"}},
        // URLs, e-mail addresses and domain names pass as a whole.
        SplitCase{"See http://exmple.com/pth, www.foo.org and mail jdoe@exmple.org (or exmple.net).",
                  true,
                  true,
                  {"See", "and", "mail", "or"}},
        SplitCase{"See http://exmple.com/pth, www.foo.org and mail jdoe@exmple.org (or exmple.net).",
                  false,
                  false,
                  {"See", "http", "exmple", "com", "pth", "www", "foo", "org", "and", "mail", "jdoe",
                   "exmple", "org", "or", "exmple", "net"}},
        // Abbreviations and a missing space after a sentence are no domains.
        SplitCase{
            "e.g. U.S.A. Fig.2 end.Next", true, true, {"e", "g", "U", "S", "A", "Fig", "2", "end", "Next"}},
        // Tags pass, also across spaces; a lone '<' is punctuation.
        SplitCase{
            "<b>Bold</b> a < b and <a href=\"x.htm\">lnk</a>", true, true, {"Bold", "a", "b", "and", "lnk"}},
        SplitCase{"<b>Bold</b> a < b and <a href=\"x.htm\">lnk</a>",
                  false,
                  false,
                  {"b", "Bold", "b", "a", "b", "and", "a", "href", "x", "htm", "lnk", "a"}},
        SplitCase{"<a <b <c", true, true, {"a", "b", "c"}},
        SplitCase{"x<y>z <!-- note -->done", true, true, {"x", "z", "done"}}));

TEST(SpellTokenizer, CountsOffsetsInUtf16UnitsAcrossSurrogatesAndCombiningMarks)
{
    // U+1D49C (two units), a precomposed i with diaeresis, a u with a combining diaeresis.
    const QString text = Utf8("𝒜bc naïve Zu\xCC\x88rich");
    // 𝒜bc takes 2 + 1 + 1 = 4 units and the space is unit 4, so naïve starts at 5. Zürich starts
    // at 11 and is 7 units long, because the combining mark counts as a unit and does not end the
    // word.
    const QList<SpellWord> words = SpellTokenizer::Split(text, true, true);
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[0].start, 0);
    EXPECT_EQ(words[0].length, 4);
    EXPECT_EQ(words[1].start, 5);
    EXPECT_EQ(words[1].length, 5);
    EXPECT_EQ(words[2].start, 11);
    EXPECT_EQ(words[2].length, 7);
}

TEST(SpellTokenizer, FlagsDigitsCapitalsAndCompounds)
{
    const QString text = QStringLiteral("NASA Nasa nASA R2D2 e-mail I");
    const QList<SpellWord> w = SpellTokenizer::Split(text, true, true);
    ASSERT_EQ(w.size(), 6);
    const bool allCaps[] = {true, false, false, true, false, true};
    const bool digits[] = {false, false, false, true, false, false};
    const bool hyphen[] = {false, false, false, false, true, false};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(w[i].allCaps, allCaps[i]) << i;
        EXPECT_EQ(w[i].hasDigit, digits[i]) << i;
        EXPECT_EQ(w[i].hasHyphen, hyphen[i]) << i;
    }
}

TEST(SpellTokenizer, SplitsACompoundIntoItsParts)
{
    // U+2011 is the non-breaking hyphen; it joins and splits a compound just as the plain one
    // does.
    const QString text = QStringLiteral("a well-knwon\u2011X2 b");
    const QList<SpellWord> words = SpellTokenizer::Split(text, true, true);
    ASSERT_EQ(words.size(), 3);
    // The parts are read back from the whole text, so their offsets count from its start and not
    // from the start of the compound. Flags are worked out anew for each part, as X2 shows.
    const QList<SpellWord> parts = SpellTokenizer::SplitCompound(text, words[1]);
    EXPECT_EQ(SpellTest::Texts(text, parts), QStringList({"well", "knwon", "X2"}));
    EXPECT_TRUE(parts[2].hasDigit);
    EXPECT_TRUE(parts[2].allCaps);
}

TEST(SpellTokenizer, NormalizesTypographicApostrophesAndHyphens)
{
    // Covers U+2019 and U+02BC as apostrophes and U+2010 as a hyphen; they become the ASCII
    // characters.
    EXPECT_EQ(SpellTokenizer::Normalize(Utf8("don’t oʼclock re‐do")), QStringLiteral("don't o'clock re-do"));
}
} // namespace
