/*
 * Gives QSettings a custom INI format and keeps track of whether a file on disk is still the one
 * this process knows. Format registers Read and Write, which turn the file's text into a settings
 * map and back through the escaping and parsing helpers. Read also records a stamp of the file it
 * was given; Write records none, so NoteCurrent or a later Read must do it. IsCurrent compares the
 * recorded stamp with the disk, and MarkChanged moves a file's time on so that QSettings notices a
 * change. The stamps are shared by the whole process and guarded by one mutex.
 */
#include "platform/SettingsFile.h"

#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QVariant>

#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace SettingsFile
{
namespace
{
bool IsPlainKeyChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.';
}

// Key and section names: '/' inside a section becomes '\', anything unusual %XX or %UXXXX.
QByteArray EscapedKey(const QString& key)
{
    QByteArray out;
    // A literal backslash or percent sign is not plain and gets escaped, so neither can be
    // mistaken for a '/' or an escape on reading. "Side Bar/x" becomes Side%20Bar\x, and U+20AC
    // becomes %U20AC.
    for (QChar qc : key)
    {
        const char16_t c = qc.unicode();
        if (c == u'/')
            out += '\\';
        else if (IsPlainKeyChar(c))
            out += char(c);
        else if (c <= 0xFF)
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

// Undoes EscapedKey. A percent sign without enough valid hex digits after it stays in the name as
// an ordinary character.
QString UnescapedKey(QByteArrayView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\\')
        {
            out += u'/';
            continue;
        }
        if (c == '%')
        {
            const bool wide = i + 1 < text.size() && text[i + 1] == 'U';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype start = i + (wide ? 2 : 1);
            bool ok = false;
            const uint code = start + digits <= text.size() ? text.sliced(start, digits).toUInt(&ok, 16) : 0;
            if (ok)
            {
                out += QChar(char16_t(code));
                // Stops on the last digit, since the loop's ++i steps past it.
                i = start + digits - 1;
                continue;
            }
        }
        out += QChar::fromLatin1(c);
    }
    return out;
}

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A text as Qt's INI writer stores it: C escapes, quotes around texts with
// ';', ',' or '=' or with blanks at either end. Raw texts (the inside of a
// binary value) write every byte above 0x7E as \x, others are UTF-8.
QByteArray EscapedText(const QString& text, bool raw)
{
    QByteArray out;
    bool quotes = false;
    // A \x escape has no fixed length, so a hex digit right after one would be read as part of it.
    // Such a digit is escaped as well: character 1 followed by "b" is written \x1\x62, not \x1b.
    // The flag stays set after that, because the new escape has the same open end.
    bool escapeNextIfHex = false;
    for (QChar qc : text)
    {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            quotes = true;
        if (escapeNextIfHex && IsHexDigit(c))
        {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (c)
        {
        case u'\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && raw))
            {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHex = true;
            }
            else if (raw)
                out += char(c);
            else
                out += QString(qc).toUtf8();
        }
    }
    // ParsedValue would split at a bare comma and drop outer blanks, so these texts need the
    // quotes.
    if (quotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

QByteArray ValueText(const QVariant& value)
{
    switch (value.typeId())
    {
    case QMetaType::QByteArray:
        // Latin-1 maps each byte to the character of the same number, so the bytes can pass
        // through EscapedText as text and come back through toLatin1.
        return EscapedText(QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')',
                           true);
    case QMetaType::QStringList:
    {
        const QStringList items = value.toStringList();
        // An empty list reads back as an invalid QVariant, and a list of one item as a plain text,
        // since only an unquoted comma makes a list.
        if (items.isEmpty())
            return "@Invalid()";
        QByteArrayList texts;
        for (const QString& item : items)
            texts += EscapedText(item.startsWith(u'@') ? u'@' + item : item, false);
        return texts.join(", ");
    }
    case QMetaType::UnknownType:
        return "@Invalid()";
    default:
    {
        const QString text = value.toString();
        // A leading '@' is doubled to keep the text apart from the @ByteArray( and @Invalid()
        // forms: "@home" is stored as @@home.
        return EscapedText(text.startsWith(u'@') ? u'@' + text : text, false);
    }
    }
}

// One value: a text, or a list when unquoted commas part it, as Qt reads it.
// Blanks around an item are dropped unless quoted.
QVariant ParsedValue(QByteArrayView line)
{
    QStringList items;
    QByteArray current; // UTF-8 bytes of the item being read
    qsizetype kept = 0; // bytes of current that trailing blanks may not remove
    bool quoted = false;
    qsizetype i = 0;
    const auto finishItem = [&]
    {
        // Only blanks beyond kept go, so those that were quoted or escaped survive.
        while (current.size() > kept && (current.endsWith(' ') || current.endsWith('\t')))
            current.chop(1);
        items += QString::fromUtf8(current);
        current.clear();
        kept = 0;
    };
    const auto append = [&](const QByteArray& bytes)
    {
        current += bytes;
        kept = current.size();
    };
    while (i < line.size())
    {
        const char c = line[i++];
        if (c == '"')
        {
            quoted = !quoted;
            // Fixes everything read so far, including blanks between the text and this quote.
            kept = current.size();
            continue;
        }
        if (!quoted && c == ',')
        {
            finishItem();
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t'))
        {
            // Leading blanks are dropped at once. Later ones are added without raising kept: in "a
            // b  ," the inner blank is secured when b is appended, and the last two are chopped by
            // finishItem.
            if (!current.isEmpty())
                current += c;
            continue;
        }
        // A backslash that ends the line has nothing to escape and is taken literally.
        if (c != '\\' || i >= line.size())
        {
            append(QByteArray(1, c));
            continue;
        }
        const char e = line[i++];
        switch (e)
        {
        case 'a':
            append("\a");
            break;
        case 'b':
            append("\b");
            break;
        case 'f':
            append("\f");
            break;
        case 'n':
            append("\n");
            break;
        case 'r':
            append("\r");
            break;
        case 't':
            append("\t");
            break;
        case 'v':
            append("\v");
            break;
        case 'x':
        {
            uint code = 0;
            while (i < line.size() && IsHexDigit(char16_t(line[i])))
            {
                const char d = line[i++];
                // OR with 0x20 turns an upper-case letter into lower case, so 'C' and 'c' both
                // give 12.
                code = code * 16 + uint(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
            }
            // current holds UTF-8, so the character is encoded before it is added: \xe9 adds the
            // bytes C3 A9. For a binary value, the closing toLatin1 turns that character back into
            // the single byte E9.
            append(QString(QChar(char16_t(code))).toUtf8());
            break;
        }
        default:
            if (e >= '0' && e <= '7')
            {
                // Octal, which also covers the \0 that EscapedText writes for a null character.
                uint code = uint(e - '0');
                while (i < line.size() && line[i] >= '0' && line[i] <= '7')
                    code = code * 8 + uint(line[i++] - '0');
                append(QString(QChar(char16_t(code))).toUtf8());
            }
            else
                append(QByteArray(1, e));
        }
    }
    finishItem();
    if (items.size() > 1)
        return items;
    const QString text = items.value(0);
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    // The prefix has 11 characters and the closing bracket is one more, hence 11 and 12:
    // "@ByteArray(ab)" has 14 characters, and mid(11, 2) gives ab.
    if (text.startsWith(QLatin1String("@ByteArray(")) && text.endsWith(u')'))
        return text.mid(11, text.size() - 12).toLatin1();
    if (text == QLatin1String("@Invalid()"))
        return QVariant();
    return text;
}
} // namespace

QSettings::Format Format()
{
    // The static makes the registration happen once, on the first call. Each registration takes up
    // one of the limited custom formats of QSettings and yields a different value, so all callers
    // must share this one.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("conf"), Read, Write);
    return format;
}

namespace
{
// Identifies one state of one file. Device and inode reveal a file that was replaced by another of
// equal size and time; size and time reveal one changed in place.
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modifiedMs = 0; // as QSettings compares times

    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000};
}

// The file each path named when this process last read or wrote it.
QMutex g_stampsMutex;
QHash<QString, Stamp>& Stamps()
{
    static QHash<QString, Stamp> stamps;
    return stamps;
}
} // namespace

// True when QSettings can be left to its own checks, false when the file differs from the recorded
// one or no stamp is held. Paths are compared as plain strings, so callers must spell a path as
// the QFile given to Read does.
bool IsCurrent(const QString& path)
{
    struct stat now = {};
    // QSettings reads an empty or missing file at every sync.
    if (stat(QFile::encodeName(path).constData(), &now) != 0 || now.st_size == 0)
        return true;
    const QMutexLocker lock(&g_stampsMutex);
    const auto held = Stamps().constFind(path);
    return held != Stamps().cend() && *held == StampOf(now);
}

// Records whatever the path names at this moment, so it belongs right after a write, once the file
// is in place. If the file is missing, an earlier stamp stays.
void NoteCurrent(const QString& path)
{
    struct stat now = {};
    if (stat(QFile::encodeName(path).constData(), &now) != 0)
        return;
    const QMutexLocker lock(&g_stampsMutex);
    Stamps().insert(path, StampOf(now));
}

// Sets the modification time to now, or further on if needed, without touching the content. The
// stamp is not renewed, so IsCurrent is false for a non-empty file until it is read or noted
// again. False when the file is missing or its time cannot be set.
bool MarkChanged(const QString& path)
{
    struct stat now = {};
    const QByteArray name = QFile::encodeName(path);
    if (stat(name.constData(), &now) != 0)
        return false;
    // A time QSettings has not seen: at least a millisecond on.
    struct timespec later = {};
    clock_gettime(CLOCK_REALTIME, &later);
    // The time is cut to whole milliseconds before one is added, because QSettings sees no finer
    // step: 5.0004 s counts as 5000 ms and gives a floor of 5.001 s.
    const qint64 floorNs = (qint64(now.st_mtim.tv_sec) * 1000 + now.st_mtim.tv_nsec / 1000000 + 1) * 1000000;
    // The clock may still be in the same millisecond, or behind the file's time; then the floor is
    // used instead.
    if (qint64(later.tv_sec) * 1000000000 + later.tv_nsec < floorNs)
        later = {time_t(floorNs / 1000000000), long(floorNs % 1000000000)};
    // The first entry is the access time, which UTIME_OMIT leaves as it is.
    const struct timespec times[2] = {{0, UTIME_OMIT}, later};
    return utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
}

// Fills map with keys of the form section/key. Lines it cannot use are skipped and never make the
// read fail.
bool Read(QIODevice& device, QSettings::SettingsMap& map)
{
    QString section;
    const QByteArray bytes = device.readAll();
    // The file read, as it was opened: one put in place meanwhile is not it.
    if (auto* file = qobject_cast<QFile*>(&device))
    {
        struct stat read = {};
        if (file->handle() >= 0 && fstat(file->handle(), &read) == 0)
        {
            const QMutexLocker lock(&g_stampsMutex);
            Stamps().insert(file->fileName(), StampOf(read));
        }
    }
    for (const QByteArray& raw : bytes.split('\n'))
    {
        // Trimming also removes the carriage return of a file with Windows line ends.
        const QByteArrayView line = QByteArrayView(raw).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('['))
        {
            const qsizetype end = line.indexOf(']');
            // Without a closing bracket the rest of the line is the name. For "[Options]" end is
            // 8, and the 7 characters from position 1 are taken.
            section = UnescapedKey(line.sliced(1, (end < 0 ? line.size() : end) - 1));
            // Keys under [General] belong to the root, so they get no section prefix.
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Skips a line with no '=' or with nothing before it. The first '=' always parts key from
        // value in a line from Write, as EscapedKey turns one inside a key into %3D.
        if (equals <= 0)
            continue;
        const QString key = UnescapedKey(line.first(equals).trimmed());
        // A key that occurs twice keeps its last value, because insert replaces the earlier one.
        map.insert(section.isEmpty() ? key : section + u'/' + key, ParsedValue(line.sliced(equals + 1)));
    }
    return true;
}

// Groups the lines by section, builds the whole text in memory and only then writes it. False
// tells QSettings that the data did not reach the file.
bool Write(QIODevice& device, const QSettings::SettingsMap& map)
{
    // As Qt orders it: root keys under [General] first, then sections and keys by name.
    std::map<QString, QByteArray> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
    {
        // Only the first '/' ends the section. "Options/a/b" goes under [Options] as a\b, and
        // UnescapedKey restores the slash.
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section] += EscapedKey(key) + '=' + ValueText(it.value()) + '\n';
    }
    QByteArray text;
    const auto add = [&text](const QString& name, const QByteArray& lines)
    {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + EscapedKey(name) + "]\n" + lines;
    };
    const QString general = QStringLiteral("General");
    if (sections.count(general))
        add(general, sections[general]);
    // std::map yields the sections sorted by name; General is left out because it has been added
    // already.
    for (const auto& [name, lines] : sections)
        if (name != general)
            add(name, lines);
    // The profile holds the online service's login: for its owner's eyes only.
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // This comes after the change of permissions, so the login is not written while the file still
    // has wider ones. A short write counts as a failure.
    if (device.write(text) != text.size())
        return false;
    // A full disk may only show when the buffer reaches the file.
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush() && file->error() == QFileDevice::NoError;
    return true;
}
} // namespace SettingsFile
