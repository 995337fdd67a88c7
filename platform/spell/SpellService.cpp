/*
 * Decides which words of a paragraph are misspelt by asking the user's list, the session's ignored
 * words and the dictionary in turn. The lexicon folder setters only record a path and drop what
 * was loaded; the Ensure methods read the files at the next check and remember the outcome, so a
 * failed search is not repeated for each paragraph. Misspellings() takes words from
 * SpellTokenizer, looks up their normalised form and caches only the dictionary's answers.
 * spellingChanged() is sent after the new state is in place, so a listener may recheck at once.
 */
#include "platform/spell/SpellService.h"

#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Codepage.h"
#include "platform/SettingsFile.h"
#include "platform/spell/SpellTokenizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

const QString SpellService::Language = QStringLiteral("en_US");
const QString SpellService::UserWordsFileName = QStringLiteral("UserWords.txt");

namespace
{
struct OptionName
{
    SpellOption option;
    const char* key;
};

// The keys are the names stored in the options file: renaming one loses the saved choice, and an
// option left out here is neither read nor saved.
constexpr OptionName kOptions[] = {
    {SpellOption::IgnoreAllCapsWords, "IgnoreAllCapsWords"},
    {SpellOption::IgnoreNonAlphaWords, "IgnoreNonAlphaWords"},
    {SpellOption::IgnoreDomainNames, "IgnoreDomainNames"},
    {SpellOption::IgnoreHtmlMarkups, "IgnoreHtmlMarkups"},
};

// All on, as the main program sets them at every start.
constexpr quint32 kDefaultOptions =
    quint32(SpellOption::IgnoreAllCapsWords) | quint32(SpellOption::IgnoreNonAlphaWords) |
    quint32(SpellOption::IgnoreDomainNames) | quint32(SpellOption::IgnoreHtmlMarkups);
// Keeps the word cache from growing without end over a long session.
constexpr qsizetype kCacheLimit = 200000;

QString DefaultLexiconFolder()
{
    return AppPaths::GetFullPath(QStringLiteral("Data Files/Lexicons"));
}
} // namespace

SpellService::SpellService(QObject* parent)
    : QObject(parent), m_systemFolders{QStringLiteral("/usr/share/hunspell")}, m_options(kDefaultOptions)
{
}

SpellService::~SpellService() = default;

void SpellService::SetOptionsFile(const QString& path)
{
    m_optionsFile = path;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QSettings settings(path, SettingsFile::Format());
    settings.beginGroup(QStringLiteral("Options"));
    // A key missing from the file falls back to the option's present value, so a partial file
    // changes only what it names.
    for (const OptionName& o : kOptions)
        SetOption(o.option, settings.value(QLatin1String(o.key), Option(o.option)).toBool());
}

void SpellService::SetMainLexPath(const QString& folder)
{
    if (folder == m_mainLexPath)
        return;
    m_mainLexPath = folder;
    ResetDictionary();
}

// Before the first search no mark can depend on a dictionary, so there is nothing to drop and no
// signal to send. Afterwards the cached answers go too, since they came from the dictionary being
// given up.
void SpellService::ResetDictionary()
{
    if (!m_dictionaryTried)
        return;
    // Another dictionary may now be first in line; it is looked for at the next check.
    m_dictionaryTried = false;
    m_cache.clear();
    emit spellingChanged();
}

void SpellService::SetUserLexPath(const QString& folder)
{
    if (folder == m_userLexPath)
        return;
    m_userLexPath = folder;
    // A list not read yet has influenced no mark, and the first read will use the new folder
    // anyway.
    if (!m_userWordsLoaded)
        return;
    m_userWordsLoaded = false;
    m_userWords.Clear();
    emit spellingChanged();
}

void SpellService::SetSystemDictionaryFolders(const QStringList& folders)
{
    m_systemFolders = folders;
    ResetDictionary();
}

// The order is the priority: EnsureDictionary() takes the first folder whose pair of files opens.
// Removing duplicates keeps the first place of each folder, so one folder reached by two settings
// is searched and reported once.
QStringList SpellService::DictionaryFolders() const
{
    QStringList folders;
    folders << (m_mainLexPath.isEmpty() ? DefaultLexiconFolder() : m_mainLexPath);
    folders << AppPaths::JoinPath(AppPaths::ProgramFolder(), QStringLiteral("Data Files/Lexicons"));
    folders << m_systemFolders;
    folders.removeDuplicates();
    return folders;
}

void SpellService::SetOption(SpellOption option, bool on)
{
    const quint32 bit = quint32(option);
    // With all four options on the value is 0x260008; switching off IgnoreDomainNames (0x40000)
    // leaves 0x220008. The word cache can stay, because options decide which words are looked up
    // and not what the dictionary answers.
    const quint32 options = on ? (m_options | bit) : (m_options & ~bit);
    if (options == m_options)
        return;
    m_options = options;
    emit spellingChanged();
}

bool SpellService::Option(SpellOption option) const
{
    return (m_options & quint32(option)) != 0;
}

bool SpellService::SaveOptions()
{
    if (m_optionsFile.isEmpty())
    {
        m_lastError = QStringLiteral("No file is set for the spelling options.");
        return false;
    }
    QSettings settings(m_optionsFile, SettingsFile::Format());
    settings.beginGroup(QStringLiteral("Options"));
    for (const OptionName& o : kOptions)
        settings.setValue(QLatin1String(o.key), Option(o.option));
    settings.endGroup();
    // QSettings writes lazily; only after sync() does status() tell whether the file could be
    // written.
    settings.sync();
    if (settings.status() != QSettings::NoError)
    {
        m_lastError = QStringLiteral("The spelling options could not be saved to %1.").arg(m_optionsFile);
        return false;
    }
    return true;
}

// Only the dictionary decides the result. An unreadable user list leaves its message in
// LastError() and checking goes on without those words.
bool SpellService::Load()
{
    EnsureUserWords();
    return EnsureDictionary();
}

bool SpellService::IsAvailable()
{
    return EnsureDictionary();
}

QString SpellService::UnavailableReason()
{
    EnsureDictionary();
    return m_unavailableReason;
}

bool SpellService::EnsureDictionary()
{
    if (m_dictionaryTried)
        return m_dictionary.IsOpen();
    // Set before the search, so that a failure counts as tried as well; only ResetDictionary()
    // allows another attempt.
    m_dictionaryTried = true;
    m_dictionaryPath.clear();
    m_unavailableReason.clear();
    m_cache.clear();
    const QStringList folders = DictionaryFolders();
    QString firstError;
    for (const QString& folder : folders)
    {
        const QString aff = AppPaths::JoinPath(folder, Language + QStringLiteral(".aff"));
        const QString dic = AppPaths::JoinPath(folder, Language + QStringLiteral(".dic"));
        // Half a pair is passed over silently; only a pair that exists but does not open gives an
        // error to report.
        if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic))
            continue;
        QString error;
        if (m_dictionary.Open(aff, dic, &error))
        {
            m_dictionaryPath = dic;
            return true;
        }
        // A broken dictionary does not end the search. The first error is kept because it belongs
        // to the folder of highest priority.
        if (firstError.isEmpty())
            firstError = error;
    }
    m_unavailableReason =
        !firstError.isEmpty()
            ? firstError + QStringLiteral(" Spell checking is off.")
            : QStringLiteral(
                  "No %1 spelling dictionary (%1.aff and %1.dic) was found in %2. Spell checking is off.")
                  .arg(Language, folders.join(QStringLiteral(", ")));
    return false;
}

// Markup and domain names are passed over while splitting, since they span whole chunks; digits
// and capitals are judged afterwards on each finished word.
QList<SpellWord> SpellService::Words(QStringView text) const
{
    QList<SpellWord> words = SpellTokenizer::Split(text, Option(SpellOption::IgnoreHtmlMarkups),
                                                   Option(SpellOption::IgnoreDomainNames));
    words.removeIf([this](const SpellWord& w) { return Skipped(w); });
    return words;
}

bool SpellService::Skipped(const SpellWord& word) const
{
    return (word.hasDigit && Option(SpellOption::IgnoreNonAlphaWords)) ||
           (word.allCaps && Option(SpellOption::IgnoreAllCapsWords));
}

// A hyphenated word is tried whole first, then by its parts: "well-knwon" fails, "well" passes,
// and only "knwon" is returned. Parts go through Skipped() again because their flags differ from
// the whole: "NASA-like" is not all capitals, but its part "NASA" is. Offsets refer to the text
// passed in.
QList<SpellWord> SpellService::Misspellings(QStringView text)
{
    QList<SpellWord> wrong;
    if (!EnsureDictionary())
        return wrong;
    EnsureUserWords();
    for (const SpellWord& word : Words(text))
    {
        if (Accepted(text, word))
            continue;
        if (!word.hasHyphen)
        {
            wrong.append(word);
            continue;
        }
        // A compound the dictionary does not know: mark only its wrong parts.
        for (const SpellWord& part : SpellTokenizer::SplitCompound(text, word))
            if (!Skipped(part) && !Accepted(text, part))
                wrong.append(part);
    }
    return wrong;
}

// The two word sets are asked outside the cache, so adding, removing or ignoring a word never
// leaves a stale answer in it.
bool SpellService::Accepted(QStringView text, const SpellWord& word)
{
    const QString key = SpellTokenizer::Normalize(text.mid(word.start, word.length));
    return m_userWords.Accepts(key) || m_ignored.Accepts(key) || DictionaryAccepts(key);
}

// Needs an open dictionary, which Misspellings() ensures before it gets here.
bool SpellService::DictionaryAccepts(const QString& word)
{
    const auto it = m_cache.constFind(word);
    if (it != m_cache.constEnd())
        return it.value();
    // The whole cache is dropped at the limit; the words still in use are simply looked up again.
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    const bool ok = m_dictionary.Check(word);
    m_cache.insert(word, ok);
    return ok;
}

// Runs the same path as a paragraph, so an empty text, a word skipped by the options and any word
// without a dictionary count as correct.
bool SpellService::IsCorrect(const QString& word)
{
    return Misspellings(word).isEmpty();
}

QStringList SpellService::Suggest(const QString& word)
{
    if (!EnsureDictionary())
        return {};
    QStringList suggestions = m_dictionary.Suggest(SpellTokenizer::Normalize(word));
    // Keep the text's typographic apostrophe in what replaces the word.
    if (word.contains(u'\u2019'))
        for (QString& s : suggestions)
            s.replace(u'\'', u'\u2019');
    return suggestions;
}

QString SpellService::UserWordsPath() const
{
    return AppPaths::JoinPath(m_userLexPath.isEmpty() ? DefaultLexiconFolder() : m_userLexPath,
                              UserWordsFileName);
}

// Returns whether the list may be changed and saved. A missing file is a valid empty list, so the
// first added word can create it; a file that exists but cannot be read gives false on this and
// later calls, until the folder changes.
bool SpellService::EnsureUserWords()
{
    if (m_userWordsLoaded)
        return m_userWordsReadable;
    m_userWordsLoaded = true;
    m_userWordsReadable = true;
    m_userWords.Clear();
    const QString path = UserWordsPath();
    QFile f(path);
    if (!f.exists())
        return true;
    const bool isFolder = QFileInfo(path).isDir();
    QByteArray bytes;
    if (!isFolder && f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // The error is checked after reading too: a list cut short by a read error would otherwise be
    // saved back over the full one.
    if (!f.isOpen() || f.error() != QFileDevice::NoError)
    {
        m_userWordsReadable = false;
        m_lastError = QStringLiteral("The user word list %1 cannot be read: %2")
                          .arg(path, isFolder ? QStringLiteral("it is a folder") : f.errorString());
        return false;
    }
    for (const QByteArray& line : bytes.split('\n'))
    {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString word = Codepage::DecodeStored(line).trimmed();
        if (!word.isEmpty())
            m_userWords.Insert(word);
    }
    return true;
}

QStringList SpellService::UserWords()
{
    EnsureUserWords();
    return m_userWords.Words();
}

// Returns the normalised word, or an empty string with the reason in error, which must not be
// null. Spaces and control characters are refused because the file holds one word per line, and a
// line break inside would come back as two words.
QString SpellService::CheckedWord(const QString& word, QString* error)
{
    const QString w = SpellTokenizer::Normalize(word.trimmed());
    bool ok = !w.isEmpty();
    for (QChar c : w)
        ok = ok && !c.isSpace() && c.category() != QChar::Other_Control;
    if (!ok)
    {
        *error = QStringLiteral("\"%1\" is not a single word.").arg(word);
        return QString();
    }
    return w;
}

bool SpellService::AddUserWord(const QString& word)
{
    const QString w = CheckedWord(word, &m_lastError);
    return !w.isEmpty() && ChangeUserWords(w, true);
}

// No check for a single word here: a list line that holds a space can still be removed, and a word
// not in the list counts as already removed.
bool SpellService::RemoveUserWord(const QString& word)
{
    return ChangeUserWords(SpellTokenizer::Normalize(word.trimmed()), false);
}

bool SpellService::ChangeUserWords(const QString& word, bool add)
{
    if (!EnsureUserWords())
        return false;
    // The comparison is exact, so "polish" can be added although "Polish" is there. A word already
    // in the wanted state needs no write and no signal.
    if (m_userWords.ContainsExactly(word) == add)
        return true;
    // The change is made on a copy that replaces the list only once it is on disk, so memory and
    // file agree after a failed save.
    SpellWordSet changed = m_userWords;
    if (add)
        changed.Insert(word);
    else
        changed.Remove(word);
    if (!SaveUserWords(changed))
        return false;
    m_userWords = changed;
    emit spellingChanged();
    return true;
}

// Writes the complete list, one UTF-8 word per line in sorted order, after creating the folder if
// it does not exist yet.
bool SpellService::SaveUserWords(const SpellWordSet& words)
{
    const QString path = UserWordsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray bytes;
    for (const QString& w : words.Words())
        bytes += w.toUtf8() + '\n';
    QString error;
    if (!AtomicFile::Write(path, bytes, &error))
    {
        m_lastError = QStringLiteral("The user word list %1 cannot be saved: %2").arg(path, error);
        return false;
    }
    return true;
}

void SpellService::IgnoreAll(const QString& word)
{
    const QString w = SpellTokenizer::Normalize(word.trimmed());
    // Insert() is false for a word already ignored, which saves a needless recheck of the marks.
    if (!w.isEmpty() && m_ignored.Insert(w))
        emit spellingChanged();
}
