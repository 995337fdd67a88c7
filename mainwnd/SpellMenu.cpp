/*
 * Offers corrections for a misspelt word and carries out the one chosen. Build numbers the entries
 * and returns the list it used; the caller must pass that same list to Apply, since a suggestion's
 * number is only a position in it.
 */
#include "mainwnd/SpellMenu.h"

#include "platform/Prompts.h"
#include "platform/spell/SpellHighlighter.h"
#include "platform/spell/SpellService.h"

#include <QAction>
#include <QMenu>

// With three suggestions the entries carry 100, 101 and 102; the limit of 8 ends the numbers at
// 107. The disabled placeholder carries no data and so stands for no command.
QStringList CSpellMenu::Build(QMenu& menu, SpellService& service, const QString& word)
{
    const QStringList suggestions = service.Suggest(word).mid(0, kMaxSuggestions);
    for (int i = 0; i < suggestions.size(); ++i)
        menu.addAction(suggestions[i])->setData(FirstSuggestion + i);
    if (suggestions.isEmpty())
        menu.addAction(QStringLiteral("(no suggestions)"))->setEnabled(false);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Ignore All"))->setData(int(IgnoreAll));
    menu.addAction(QStringLiteral("Add to Dictionary"))->setData(int(AddWord));
    return suggestions;
}

// Command 101 replaces the word with suggestions[1]. A number beyond the list, such as 105 with
// three suggestions, matches nothing and returns false. Ignoring or adding a word also returns
// false, as the text stays the same.
bool CSpellMenu::Apply(int command, const QStringList& suggestions, const SpellMarkRange& mark,
                       SpellHighlighter& highlighter, SpellService& service)
{
    if (command >= FirstSuggestion && command - FirstSuggestion < suggestions.size())
        return highlighter.ReplaceMark(mark, suggestions[command - FirstSuggestion]);
    if (command == IgnoreAll)
        service.IgnoreAll(mark.word);
    else if (command == AddWord && !service.AddUserWord(mark.word))
        Prompts().MessageBox(service.LastError(), QStringLiteral("Add Word Failed"), PromptButtons::Ok,
                             PromptIcon::Warning);
    return false;
}
