#pragma once

#include "platform/spell/SpellDictionary.h"
#include "platform/spell/SpellTypes.h"
#include "platform/spell/SpellWordSet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

// The spelling service of the note editor: an American English Hunspell
// dictionary, the user's own words and the words ignored for the session.
// Without a dictionary nothing is ever marked and UnavailableReason() says why.
// User-interface thread only.
//
// The main program sets it up at start-up in this order:
//   SetOptionsFile(GetFullPath("sscesets.ini"))
//   SetHelpFile(GetFullPath("ssce.chm"))
//   SetMainLexPath(GetFullPath("Data Files\\Lexicons"))
//   SetUserLexPath(GetFullPath("Data Files\\Lexicons"))
//   SetOption(...) on for IgnoreDomainNames, IgnoreHtmlMarkups,
//   IgnoreAllCapsWords and IgnoreNonAlphaWords, in that order.
// The dictionary and the user words are read at the first check (or Load()).
class SpellService : public QObject
{
    Q_OBJECT

public:
    static const QString Language;          // "en_US"
    static const QString UserWordsFileName; // "UserWords.txt", in the user lexicon folder

    explicit SpellService(QObject* parent = nullptr);
    ~SpellService() override;

    // Where the options live; the options stored there are read at once.
    void SetOptionsFile(const QString& path);
    QString OptionsFile() const { return m_optionsFile; }
    // Kept for the options dialogs; nothing here reads it.
    void SetHelpFile(const QString& path) { m_helpFile = path; }
    QString HelpFile() const { return m_helpFile; }
    // The first folder searched for "en_US.aff" and "en_US.dic"; then the
    // program folder's "Data Files/Lexicons", then the system folders.
    // Both lexicon folders default to the data root's "Data Files/Lexicons".
    void SetMainLexPath(const QString& folder);
    void SetUserLexPath(const QString& folder);
    void SetSystemDictionaryFolders(const QStringList& folders); // default /usr/share/hunspell
    QStringList DictionaryFolders() const;

    void SetOption(SpellOption option, bool on);
    bool Option(SpellOption option) const;
    // Writes the options to the options file; false (LastError) when it cannot.
    bool SaveOptions();

    // Reads the dictionary and the user words now; false when checking is off.
    bool Load();
    bool IsAvailable();
    QString UnavailableReason();
    QString DictionaryPath() const { return m_dictionaryPath; }

    // The words of a text that are checked (options applied to what is skipped).
    QList<SpellWord> Words(QStringView text) const;
    // The misspelt words of a text (one paragraph); of a hyphenated word only
    // the misspelt parts.
    QList<SpellWord> Misspellings(QStringView text);
    bool IsCorrect(const QString& word);
    QStringList Suggest(const QString& word);

    // The user word list, stored at once under the user lexicon folder. A
    // change that cannot be stored is not made (LastError says why); a list
    // that could not be read is never overwritten.
    QStringList UserWords();
    bool AddUserWord(const QString& word);
    bool RemoveUserWord(const QString& word);
    QString UserWordsPath() const;
    // Accepts a word everywhere until the program ends.
    void IgnoreAll(const QString& word);

    QString LastError() const { return m_lastError; }

signals:
    // What counts as correct changed (words, options or dictionary): marks
    // must be checked again.
    void spellingChanged();

private:
    void ResetDictionary();
    bool EnsureDictionary();
    bool EnsureUserWords();
    bool ChangeUserWords(const QString& word, bool add);
    bool SaveUserWords(const SpellWordSet& words);
    bool Skipped(const SpellWord& word) const;
    bool Accepted(QStringView text, const SpellWord& word);
    bool DictionaryAccepts(const QString& word);
    static QString CheckedWord(const QString& word, QString* error);

    QString m_optionsFile;
    QString m_helpFile;
    QString m_mainLexPath;
    QString m_userLexPath;
    QStringList m_systemFolders;
    quint32 m_options = 0;

    bool m_dictionaryTried = false;
    SpellDictionary m_dictionary;
    QString m_dictionaryPath;
    QString m_unavailableReason;
    QHash<QString, bool> m_cache;

    bool m_userWordsLoaded = false;
    bool m_userWordsReadable = true;
    SpellWordSet m_userWords;
    SpellWordSet m_ignored;
    QString m_lastError;
};
