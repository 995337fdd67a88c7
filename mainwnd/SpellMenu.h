#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class SpellHighlighter;
class SpellService;
struct SpellMarkRange;

// The menu a right-click on a misspelt word shows in the note editor: the
// dictionary's suggestions, then "Ignore All" and "Add to Dictionary". Each
// entry carries its command as its action's data.
class CSpellMenu
{
public:
    enum Command
    {
        IgnoreAll = 10,
        AddWord = 11,
        FirstSuggestion = 100,
    };
    static constexpr int kMaxSuggestions = 8;

    // Fills menu for the word and returns the suggestions it offers.
    static QStringList Build(QMenu& menu, SpellService& service, const QString& word);

    // Carries out a chosen command on the marked word; true when the text changed.
    static bool Apply(int command, const QStringList& suggestions, const SpellMarkRange& mark,
                      SpellHighlighter& highlighter, SpellService& service);
};
