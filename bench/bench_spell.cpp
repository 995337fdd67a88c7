// Spell checking a 31,000-character note, against splitting the same text into
// words: a full recheck with a cold and a warm word cache, through the service
// alone and through the highlighter of an editor's document, and the recheck
// one keystroke causes.
#include "platform/spell/SpellHighlighter.h"
#include "platform/spell/SpellService.h"
#include "platform/spell/SpellTokenizer.h"
#include "support/BenchTimer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>

namespace
{
// The row labels at the end of main spell this number out, as the table heading does with the run
// count, so they have to change together.
constexpr int kNoteLength = 31000;
constexpr int kRuns = 7;

// The fastest of several runs; setup runs untimed before each.
double Best(const std::function<void()>& setup, const std::function<void()>& work)
{
    // Larger than any real time, so the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i)
    {
        setup();
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, Ms(t));
    }
    return best;
}

// Gives an empty list when the file can't be opened, which main treats as a missing dictionary.
QStringList DictionaryWords(const QString& path)
{
    QFile f(path);
    QStringList words;
    if (!f.open(QIODevice::ReadOnly))
        return words;
    f.readLine(); // the count
    while (!f.atEnd())
    {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // An entry may carry affix flags after a slash: "walk/SGD" yields "walk", and a line
        // without a slash is taken whole.
        const QString word = line.section(u'/', 0, 0);
        // Leaves out names, abbreviations in capitals and single letters. The length test comes
        // first, so word[0] is not read on an empty line.
        if (word.size() > 1 && word[0].isLower())
            words << word;
    }
    return words;
}

// Paragraphs of dictionary words with sentence capitals, commas, numbers, a
// URL now and then, and about one word in 40 misspelt. Nearly every word is
// distinct: the worst case for the word cache.
QStringList MakeNote(const QStringList& vocabulary, int length)
{
    // The fixed seed makes the same note on every run with the same dictionary, so timings can be
    // compared. The vocabulary must not be empty, which main checks before calling.
    QRandomGenerator rng(2112);
    QStringList paragraphs;
    int total = 0;
    while (total < length)
    {
        QString p;
        const int words = 40 + int(rng.bounded(80));
        for (int w = 0; w < words; ++w)
        {
            QString word = vocabulary[int(rng.bounded(qsizetype(vocabulary.size())))];
            const int roll = int(rng.bounded(200));
            // Rolls 0 to 4 of 200 misspell by swapping the second and third letters, which does
            // nothing to "book". A word of three letters or fewer with such a roll falls through
            // to the next branch and becomes a number, as with rolls 5 and 6.
            if (roll < 5 && word.size() > 3)
                std::swap(word[1], word[2]);
            else if (roll < 7)
                word = QString::number(rng.bounded(2000));
            else if (roll == 7)
                word = QStringLiteral("https://example.org/notes");
            // Tested before the space is added, while the full stop is still the last character.
            // Digits are unaffected, and a URL here starts with "Https".
            if (w == 0 || p.endsWith(u'.'))
                word[0] = word[0].toUpper();
            if (!p.isEmpty())
                p += u' ';
            p += word;
            // The two marks never compete: both would first fall due at word 187, and a paragraph
            // has at most 119.
            if (w % 11 == 10)
                p += u',';
            else if (w % 17 == 16)
                p += u'.';
        }
        p += u'.';
        total += int(p.size()) + 1;
        paragraphs << p;
    }
    // The joined text has one separator fewer than paragraphs.
    QString last = paragraphs.takeLast();
    // With total at 31,250 the joined text has 31,249 characters, so 249 are cut to reach 31,000.
    // The loop ran because total was still below length before this paragraph, so the cut can't
    // use it up.
    last.truncate(std::max(1, int(last.size()) - (total - 1 - length)));
    paragraphs << last;
    return paragraphs;
}

// Both paths are set before Load. Every service in this benchmark is prepared here, so they all
// start from the same empty folder.
void SetUp(SpellService& spell, const QString& lexicons)
{
    spell.SetMainLexPath(lexicons);
    spell.SetUserLexPath(lexicons);
    spell.Load();
}
} // namespace

int main(int argc, char** argv)
{
    // Only a default: a platform set by the caller stays, for instance to run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir lexicons; // no user words, no dictionary of its own

    const QStringList vocabulary = DictionaryWords(QStringLiteral("/usr/share/hunspell/en_US.dic"));
    SpellService probe;
    SetUp(probe, lexicons.path());
    if (vocabulary.isEmpty() || !probe.IsAvailable())
    {
        std::printf("No en_US dictionary: %s\n", qPrintable(probe.UnavailableReason()));
        return 1;
    }
    const QStringList paragraphs = MakeNote(vocabulary, kNoteLength);
    // One line per paragraph, so block numbers in a document filled with this text match the
    // indexes in paragraphs.
    const QString text = paragraphs.join(u'\n');

    int words = 0;
    int wrong = 0;
    QSet<QString> distinct;
    for (const QString& p : paragraphs)
    {
        for (const SpellWord& w : probe.Words(p))
        {
            ++words;
            // Compared with case, so "River" at the start of a sentence and "river" count as two.
            distinct.insert(p.mid(w.start, w.length));
        }
        // The counting uses probe, not the service timed below, and so leaves that one's word
        // cache cold.
        wrong += int(probe.Misspellings(p).size());
    }
    // Measured once, not as the best of several runs, and kept out of the figures below, where
    // loading happens in the untimed setup.
    QElapsedTimer loadTimer;
    loadTimer.start();
    SpellService loaded;
    SetUp(loaded, lexicons.path());
    const double loadMs = Ms(loadTimer);
    std::printf("note: %lld characters in %lld paragraphs, %d words (%lld distinct), %d misspelt\n",
                static_cast<long long>(text.size()), static_cast<long long>(paragraphs.size()), words,
                static_cast<long long>(distinct.size()), wrong);
    std::printf("dictionary and user words loaded once per run: %.1f ms\n\n", loadMs);

    // The baseline: every ratio in the table is a time divided by this one.
    const double splitMs = Best([] {},
                                [&]
                                {
                                    for (const QString& p : paragraphs)
                                        SpellTokenizer::Split(p, true, true);
                                });

    std::unique_ptr<SpellService> spell;
    const double coldMs = Best(
        [&]
        {
            // A new service before each run, since the run before has filled the old one's word
            // cache.
            spell = std::make_unique<SpellService>();
            SetUp(*spell, lexicons.path());
        },
        [&]
        {
            for (const QString& p : paragraphs)
                spell->Misspellings(p);
        });
    // Must follow the cold measurement: it reuses the service left by the last cold run, which has
    // already seen every paragraph.
    const double warmMs = Best([] {},
                               [&]
                               {
                                   for (const QString& p : paragraphs)
                                       spell->Misspellings(p);
                               });

    // Through the highlighter of a document laid out as an editor's.
    QTextDocument doc;
    // Asking for the layout creates it; without one, the text would not be laid out as it is set
    // or edited.
    doc.documentLayout();
    doc.setTextWidth(600);
    doc.setPlainText(text);
    std::unique_ptr<SpellHighlighter> highlighter;
    const double coldRecheckMs = Best(
        [&]
        {
            // The highlighter holds a plain pointer to the service, so it has to go before the
            // next line destroys that service.
            highlighter.reset();
            spell = std::make_unique<SpellService>();
            SetUp(*spell, lexicons.path());
            highlighter = std::make_unique<SpellHighlighter>(&doc, spell.get());
        },
        [&] { highlighter->RecheckAll(); });
    const double warmRecheckMs = Best([] {}, [&] { highlighter->RecheckAll(); });

    // A keystroke, with and without checking: the text is laid out again either way.
    const auto keystroke = [&](const QString& content, int block, bool checked)
    {
        QTextDocument d;
        d.documentLayout();
        d.setTextWidth(600);
        d.setPlainText(content);
        // Declared after the document, so it is destroyed first. It stays null for the unchecked
        // case, which leaves only the cost of editing and layout.
        std::unique_ptr<SpellHighlighter> h;
        if (checked)
        {
            h = std::make_unique<SpellHighlighter>(&d, spell.get());
            h->RecheckAll();
        }
        QTextCursor c(d.findBlockByNumber(block));
        // The middle of the block, so the insertion falls inside the text and not at its edge.
        c.setPosition(c.position() + int(c.block().length() / 2));
        // Nothing is undone between runs: the cursor moves on behind each x, so the seventh run
        // adds to a row of six and the text there is new every time.
        return Best([] {}, [&] { c.insertText(QStringLiteral("x")); });
    };
    const int middle = int(paragraphs.size() / 2);
    const double keyMs = keystroke(text, middle, true);
    const double keyPlainMs = keystroke(text, middle, false);
    // The worst case for a keystroke: the whole note is one paragraph.
    const QString oneParagraph = paragraphs.join(u' ');
    const double singleKeyMs = keystroke(oneParagraph, 0, true);
    const double singleKeyPlainMs = keystroke(oneParagraph, 0, false);

    // The lower bound avoids dividing by zero if the split is too fast for the timer.
    const auto row = [&](const char* what, double ms)
    { std::printf("%-52s %9.2f ms %8.1f x split\n", what, ms, ms / std::max(splitMs, 1e-6)); };
    std::printf("%-52s %9s    %8s\n", "best of 7 runs", "time", "ratio");
    row("split into words (tokeniser only)", splitMs);
    row("check every word, cold word cache", coldMs);
    row("check every word, warm word cache", warmMs);
    row("full recheck through the highlighter, cold cache", coldRecheckMs);
    row("full recheck through the highlighter, warm cache", warmRecheckMs);
    row("keystroke in a paragraph, checked", keyMs);
    row("keystroke in a paragraph, not checked", keyPlainMs);
    row("keystroke in one 31,000-char paragraph, checked", singleKeyMs);
    row("keystroke in one 31,000-char paragraph, not checked", singleKeyPlainMs);
    return 0;
}
