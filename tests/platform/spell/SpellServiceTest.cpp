/*
 * Exercises the spelling service against real dictionary files and word lists in temporary
 * folders. Text goes through Misspellings, which returns start and length pairs, and Texts turns
 * these back into words for comparison. What counts as wrong depends on the dictionary found
 * first, the ignore options, the saved user words and the words ignored for the session. Several
 * tests build a second service on the same folders to tell what was stored on disk from what was
 * only held in memory.
 */
#include "SpellTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{
using SpellTest::Texts;
using TestSupport::ReadAll;
using TestSupport::WriteAll;

QString Utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// The fixture is declared before the service, so the temporary folders are in place when the
// service is built and outlive it.
class SpellServiceTest : public ::testing::Test
{
protected:
    QStringList Wrong(const QString& text) { return Texts(text, spell.Misspellings(text)); }

    SpellTest::SpellFixture fixture;
    SpellService spell;
};

struct MisspellingCase
{
    const char* text;
    QStringList wrong;
};

class MisspellingTable : public SpellServiceTest, public ::testing::WithParamInterface<MisspellingCase>
{
};

TEST_P(MisspellingTable, MarksOnlyMisspeltWords)
{
    // Without a dictionary nothing is marked, so the cases that expect no mistakes would pass
    // without testing anything.
    ASSERT_TRUE(spell.IsAvailable()) << spell.UnavailableReason().toStdString();
    const QString text = Utf8(GetParam().text);
    EXPECT_EQ(Wrong(text), GetParam().wrong) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisspellingTable,
    ::testing::Values(MisspellingCase{"This sentance has two mistaks.", {"sentance", "mistaks"}},
                      MisspellingCase{"Don’t worry, it's five o'clock.", {}},
                      // Of a compound only the misspelt part is marked.
                      MisspellingCase{"A well-knwon teh-shop and a well-known e-mail.", {"knwon", "teh"}},
                      MisspellingCase{"NASA and XYZZY use HTML.", {}},
                      MisspellingCase{"Call 555-1234 about the mp3 files, 1,234.56 units.", {}},
                      MisspellingCase{"Visit http://exmaple.com/pathh or mail jdoe@exmaple.org today.", {}},
                      MisspellingCase{"<b>Bold</b> and <tbody>italc</tbody>", {"italc"}},
                      // The installed dictionary holds no word with accents.
                      MisspellingCase{"Zürich is naïve.", {"Zürich", "naïve"}}, MisspellingCase{"", {}}));

// Switches the options off one after another, so each step adds just the words that its option had
// hidden. NASA never appears, because the dictionary knows it; only the unknown XYZZY does.
TEST_F(SpellServiceTest, OptionsSwitchedOffLetThoseWordsBeChecked)
{
    const QString text = QStringLiteral("NASA XYZZY mp3 www.exmaple.com <tbody>");
    EXPECT_EQ(Wrong(text), QStringList());

    QSignalSpy changed(&spell, &SpellService::spellingChanged);
    spell.SetOption(SpellOption::IgnoreAllCapsWords, false);
    EXPECT_EQ(Wrong(text), QStringList({"XYZZY"}));
    spell.SetOption(SpellOption::IgnoreNonAlphaWords, false);
    EXPECT_EQ(Wrong(text), QStringList({"XYZZY", "mp3"}));
    spell.SetOption(SpellOption::IgnoreDomainNames, false);
    // Once domain names are checked, the address is split at its dots and each part is judged
    // alone; "com" passes.
    EXPECT_EQ(Wrong(text), QStringList({"XYZZY", "mp3", "www", "exmaple"}));
    spell.SetOption(SpellOption::IgnoreHtmlMarkups, false);
    EXPECT_EQ(Wrong(text), QStringList({"XYZZY", "mp3", "www", "exmaple", "tbody"}));
    EXPECT_EQ(changed.count(), 4);
    // Setting an option to the value it already has must not signal a change, which would cause a
    // needless recheck.
    spell.SetOption(SpellOption::IgnoreHtmlMarkups, false);
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(SpellServiceTest, SuggestsCorrectionsKeepingTheTypographicApostrophe)
{
    EXPECT_TRUE(spell.Suggest("recieve").contains("receive"));
    EXPECT_TRUE(spell.Suggest("helo").contains("hello"));
    // The word is typed with the curly apostrophe, so suggestions must use it too. A straight one
    // would change the user's typography on replacement.
    const QStringList typographic = spell.Suggest(Utf8("did’nt"));
    EXPECT_TRUE(typographic.contains(Utf8("didn’t"))) << typographic.join(',').toStdString();
    for (const QString& s : typographic)
        EXPECT_FALSE(s.contains(u'\'')) << s.toStdString();
    EXPECT_FALSE(spell.IsCorrect("recieve"));
    EXPECT_TRUE(spell.IsCorrect("receive"));
}

TEST_F(SpellServiceTest, UserWordsArePersistedAndHonouredWithTheirCaseForms)
{
    ASSERT_EQ(Wrong("Tallowin orvane"), QStringList({"Tallowin", "orvane"}));
    QSignalSpy changed(&spell, &SpellService::spellingChanged);
    ASSERT_TRUE(spell.AddUserWord("Tallowin")) << spell.LastError().toStdString();
    // Blanks around the word are trimmed before it is stored, as the file contents below show.
    ASSERT_TRUE(spell.AddUserWord(" orvane ")) << spell.LastError().toStdString();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(spell.UserWordsPath(), fixture.DataLexicons() + "/UserWords.txt");
    // The list is sorted without regard to case: plain byte order would put the capital T before
    // the o.
    EXPECT_EQ(ReadAll(spell.UserWordsPath()), QByteArray("orvane\nTallowin\n"));
    EXPECT_EQ(spell.UserWords(), QStringList({"orvane", "Tallowin"}));

    // A capitalised word accepts capitals; a lower-case one also its capitalised form.
    spell.SetOption(SpellOption::IgnoreAllCapsWords, false);
    EXPECT_EQ(Wrong("Tallowin TALLOWIN Tallowin's tallowin orvane Orvane ORVANE oRvane"),
              QStringList({"tallowin", "oRvane"}));

    // A second service sees the words only if they were written to disk.
    SpellService again;
    EXPECT_EQ(Texts("Tallowin orvane", again.Misspellings(QStringLiteral("Tallowin orvane"))), QStringList());

    ASSERT_TRUE(spell.RemoveUserWord("Tallowin")) << spell.LastError().toStdString();
    EXPECT_EQ(Wrong("Tallowin orvane"), QStringList({"Tallowin"}));
    EXPECT_EQ(ReadAll(spell.UserWordsPath()), QByteArray("orvane\n"));
    EXPECT_EQ(changed.count(), 4); // two additions, the option, the removal
}

TEST_F(SpellServiceTest, UserWordsKeepUnicodeAndReadOldWindowsBytes)
{
    ASSERT_TRUE(spell.AddUserWord(Utf8("Größenwahnx")));
    EXPECT_EQ(ReadAll(spell.UserWordsPath()), QByteArray("Größenwahnx\n"));
    EXPECT_EQ(Wrong(Utf8("Größenwahnx")), QStringList());

    // The byte E9 followed by a line end is not valid UTF-8, so the file has to be read as Windows
    // text. It also mixes line ends and has a blank line, which must not become an empty word.
    ASSERT_TRUE(WriteAll(spell.UserWordsPath(), QByteArray("caf\xE9\r\n\r\nsmorgasbordx\n")));
    // A new service is needed to read the bytes just written, since the first one has its list in
    // memory already.
    SpellService fresh;
    EXPECT_EQ(fresh.UserWords(), QStringList({Utf8("café"), "smorgasbordx"}));
    EXPECT_EQ(Texts(Utf8("café smorgasbordx"), fresh.Misspellings(Utf8("café smorgasbordx"))), QStringList());
}

TEST_F(SpellServiceTest, RefusesWhatIsNoSingleWord)
{
    for (const char* bad : {"", "   ", "two words", "line\nbreak", "tab\there"})
    {
        EXPECT_FALSE(spell.AddUserWord(Utf8(bad))) << bad;
        EXPECT_FALSE(spell.LastError().isEmpty());
    }
    // Refused words must leave no trace, not even an empty list file.
    EXPECT_FALSE(QFileInfo::exists(spell.UserWordsPath()));
    EXPECT_TRUE(spell.UserWords().isEmpty());
}

TEST_F(SpellServiceTest, AListThatCannotBeReadIsNeverOverwritten)
{
    // A folder in place of the list file makes reading fail while the path exists. Treating that
    // as an empty list would let a save replace words that could not be read.
    ASSERT_TRUE(QDir().mkpath(spell.UserWordsPath()));
    EXPECT_FALSE(spell.AddUserWord("Tallowin"));
    EXPECT_TRUE(spell.LastError().contains("cannot be read")) << spell.LastError().toStdString();
    EXPECT_TRUE(QFileInfo(spell.UserWordsPath()).isDir());
    // The refused word must not be accepted in memory either, or it would seem saved until the
    // next start.
    EXPECT_EQ(Wrong("Tallowin"), QStringList({"Tallowin"}));
}

TEST_F(SpellServiceTest, AWordThatCannotBeSavedIsNotAdded)
{
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so the lexicon folder cannot be created. Here
    // the list is merely absent, so the failure comes at saving, not at reading.
    ASSERT_TRUE(WriteAll(dir.path() + "/file", "x"));
    spell.SetUserLexPath(dir.path() + "/file/Lexicons");
    EXPECT_FALSE(spell.AddUserWord("Tallowin"));
    EXPECT_TRUE(spell.LastError().contains("cannot be saved")) << spell.LastError().toStdString();
    EXPECT_EQ(Wrong("Tallowin"), QStringList({"Tallowin"}));
    EXPECT_TRUE(spell.UserWords().isEmpty());
}

TEST_F(SpellServiceTest, IgnoreAllLastsForTheSessionOnly)
{
    QSignalSpy changed(&spell, &SpellService::spellingChanged);
    spell.SetOption(SpellOption::IgnoreAllCapsWords, false);
    spell.IgnoreAll("Tallowin");
    EXPECT_EQ(changed.count(), 2);
    // An ignored word follows the same case rule as a user word: the capitalised form covers all
    // capitals, but not lower case.
    EXPECT_EQ(Wrong("Tallowin TALLOWIN tallowin"), QStringList({"tallowin"}));
    EXPECT_FALSE(QFileInfo::exists(spell.UserWordsPath()));
    // A second service stands for the next program start, where the word must be marked again.
    SpellService nextRun;
    EXPECT_EQ(Texts("Tallowin", nextRun.Misspellings(QStringLiteral("Tallowin"))), QStringList({"Tallowin"}));
}

TEST_F(SpellServiceTest, WithoutADictionaryNothingIsMarkedAndTheReasonIsGiven)
{
    QTemporaryDir empty;
    spell.SetMainLexPath(empty.path());
    spell.SetSystemDictionaryFolders({empty.path() + "/none"});
    EXPECT_FALSE(spell.IsAvailable());
    EXPECT_TRUE(spell.UnavailableReason().contains("en_US")) << spell.UnavailableReason().toStdString();
    // The reason has to name the folder searched, so that a user can tell where a dictionary is
    // expected.
    EXPECT_TRUE(spell.UnavailableReason().contains(empty.path()));
    EXPECT_TRUE(spell.Misspellings(QStringLiteral("teh mistaks")).isEmpty());
    EXPECT_TRUE(spell.Suggest("teh").isEmpty());
    // The user word list stays editable.
    EXPECT_TRUE(spell.AddUserWord("Tallowin"));
    EXPECT_EQ(spell.UserWords(), QStringList({"Tallowin"}));
}

TEST_F(SpellServiceTest, AShippedDictionaryComesBeforeTheSystemOne)
{
    // A minimal affix file without any affix rules, so the dictionary accepts just the words
    // listed. The first line of the word list is their count.
    const QByteArray aff("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    SpellTest::WriteDictionary(fixture.ProgramFolder() + "/Data Files/Lexicons", aff,
                               "2\nTallowin\nnotebook\n");
    // "hello" is wrong although the installed dictionary has it: the first dictionary found is
    // used alone, not merged with later ones.
    EXPECT_EQ(Wrong("Tallowin notebook hello"), QStringList({"hello"}));
    EXPECT_EQ(spell.DictionaryPath(), fixture.ProgramFolder() + "/Data Files/Lexicons/en_US.dic");

    // The main lexicon folder (the data root's) comes first of all.
    SpellTest::WriteDictionary(fixture.DataLexicons(), aff, "1\nhello\n");
    // A new service repeats the search with the added folder in place; the first one has already
    // used the shipped dictionary.
    SpellService dataFirst;
    EXPECT_EQ(Texts("Tallowin hello", dataFirst.Misspellings(QStringLiteral("Tallowin hello"))),
              QStringList({"Tallowin"}));
}

TEST_F(SpellServiceTest, ConvertsWordsToAndFromALatin1Dictionary)
{
    QTemporaryDir dir;
    // Here é and ï are single bytes, as the SET line declares, so words must be converted to that
    // encoding for lookup and suggestions converted back.
    SpellTest::WriteDictionary(dir.path(), "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xE9\xEF\n",
                               "2\ncaf\xE9\nna\xEFve\n");
    spell.SetMainLexPath(dir.path());
    ASSERT_TRUE(spell.IsAvailable()) << spell.UnavailableReason().toStdString();
    EXPECT_EQ(Wrong(Utf8("café naïve cafe")), QStringList({"cafe"}));
    EXPECT_TRUE(spell.Suggest("cafe").contains(Utf8("café")));
    // A word the dictionary's encoding cannot hold is simply unknown.
    EXPECT_EQ(Wrong(Utf8("Ωmega")), QStringList({Utf8("Ωmega")}));
    EXPECT_TRUE(spell.Suggest(Utf8("Ωmega")).isEmpty());
}

TEST_F(SpellServiceTest, StartUpCallsMapOntoTheServiceSetUp)
{
    spell.SetOptionsFile(AppPaths::GetFullPath("sscesets.ini"));
    spell.SetHelpFile(AppPaths::GetFullPath("ssce.chm"));
    // The path is written with backslashes, yet it must resolve to the data root's folder with
    // forward slashes. The options file above stays in the program folder.
    spell.SetMainLexPath(AppPaths::GetFullPath("Data Files\\Lexicons"));
    spell.SetUserLexPath(AppPaths::GetFullPath("Data Files\\Lexicons"));
    for (SpellOption o : {SpellOption::IgnoreDomainNames, SpellOption::IgnoreHtmlMarkups,
                          SpellOption::IgnoreAllCapsWords, SpellOption::IgnoreNonAlphaWords})
        spell.SetOption(o, true);
    EXPECT_EQ(spell.OptionsFile(), fixture.ProgramFolder() + "/sscesets.ini");
    EXPECT_EQ(spell.DictionaryFolders().first(), fixture.DataLexicons());
    EXPECT_EQ(spell.UserWordsPath(), fixture.DataLexicons() + "/UserWords.txt");
    EXPECT_TRUE(spell.Load()) << spell.UnavailableReason().toStdString();
    EXPECT_EQ(Wrong("NASA www.exmaple.com <tbody> mp3 teh"), QStringList({"teh"}));
}

TEST_F(SpellServiceTest, OptionsAreReadFromAndSavedToTheOptionsFile)
{
    const QString path = fixture.ProgramFolder() + "/sscesets.ini";
    ASSERT_TRUE(WriteAll(path, "[Options]\nIgnoreAllCapsWords=false\n"));
    spell.SetOptionsFile(path);
    EXPECT_FALSE(spell.Option(SpellOption::IgnoreAllCapsWords));
    // An option that the file does not mention keeps its default, which is on.
    EXPECT_TRUE(spell.Option(SpellOption::IgnoreDomainNames));

    // Both new values differ from what a load without saving would give: the file had the first
    // one off, and the second is on by default.
    spell.SetOption(SpellOption::IgnoreAllCapsWords, true);
    spell.SetOption(SpellOption::IgnoreHtmlMarkups, false);
    ASSERT_TRUE(spell.SaveOptions()) << spell.LastError().toStdString();
    SpellService next;
    next.SetOptionsFile(path);
    EXPECT_TRUE(next.Option(SpellOption::IgnoreAllCapsWords));
    EXPECT_FALSE(next.Option(SpellOption::IgnoreHtmlMarkups));

    SpellService unsaved;
    // The options file is a plain file, so no folder can exist below it and saving has to fail
    // with a message.
    unsaved.SetOptionsFile(path + "/not/a/folder.ini");
    EXPECT_FALSE(unsaved.SaveOptions());
    EXPECT_FALSE(unsaved.LastError().isEmpty());
}
} // namespace
