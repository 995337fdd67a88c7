/*
 * Wraps a Hunspell object together with a codec that turns QString words into the dictionary's
 * bytes and back. Open must succeed first; until then Check answers false and Suggest gives an
 * empty list. Both encode the word before asking Hunspell, and Suggest decodes each answer. The
 * codec skips iconv when the dictionary is in UTF-8 and otherwise holds one descriptor for each
 * direction.
 */
#include "platform/spell/SpellDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <hunspell/hunspell.hxx>
#include <iconv.h>
#include <string>

namespace
{
// Hunspell's names for some encodings differ from iconv's.
QByteArray IconvName(const QString& encoding)
{
    // The prefix is 12 characters long, so microsoft-cp1251 becomes CP1251.
    QString name = encoding.trimmed();
    if (name.startsWith(QLatin1String("microsoft-cp"), Qt::CaseInsensitive))
        name = QStringLiteral("CP") + name.mid(12);
    else if (name.compare(QLatin1String("TIS620-2533"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("TIS-620");
    return name.toLatin1();
}

bool IsUtf8Name(const QString& encoding)
{
    return encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
           encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

// Converts all of in; false when a character has no counterpart.
bool Convert(iconv_t cd, const QByteArray& in, std::string* out)
{
    // Puts the descriptor back in its initial state, since it is reused and an earlier failed word
    // may have left it midway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out->clear();
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char buffer[256];
    while (srcLeft > 0)
    {
        char* dst = buffer;
        size_t dstLeft = sizeof(buffer);
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out->append(buffer, size_t(dst - buffer));
        // E2BIG only means the buffer is full: 300 ASCII letters for an 8-bit encoding come out as
        // 256 and then 44 bytes. Any other error ends the conversion, with out holding just the
        // part before it.
        if (r == size_t(-1) && errno != E2BIG)
            return false;
    }
    return true;
}
} // namespace

// UTF-8 dictionaries take the words as they are; others go through iconv.
class SpellDictionary::Codec
{
public:
    ~Codec()
    {
        // iconv_t(-1) marks a descriptor that was never opened, so a codec whose Init failed
        // halfway closes just what it has.
        if (m_toDict != iconv_t(-1))
            iconv_close(m_toDict);
        if (m_fromDict != iconv_t(-1))
            iconv_close(m_fromDict);
    }

    bool Init(const QString& encoding)
    {
        m_utf8 = IsUtf8Name(encoding);
        if (m_utf8)
            return true;
        const QByteArray name = IconvName(encoding);
        m_toDict = iconv_open(name.constData(), "UTF-8");
        m_fromDict = iconv_open("UTF-8", name.constData());
        return m_toDict != iconv_t(-1) && m_fromDict != iconv_t(-1);
    }

    bool Encode(const QString& word, std::string* out) const
    {
        const QByteArray utf8 = word.toUtf8();
        if (m_utf8)
        {
            out->assign(utf8.constData(), size_t(utf8.size()));
            return true;
        }
        return Convert(m_toDict, utf8, out);
    }

    QString Decode(const std::string& bytes) const
    {
        if (m_utf8)
            return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        std::string utf8;
        // fromRawData wraps the bytes without copying; they outlive the call. A failed conversion
        // gives an empty string, which Suggest drops.
        if (!Convert(m_fromDict, QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), &utf8))
            return QString();
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }

private:
    bool m_utf8 = true;
    iconv_t m_toDict = iconv_t(-1);
    iconv_t m_fromDict = iconv_t(-1);
};

// Defined here, where Hunspell and Codec are complete types, as the unique_ptr members need for
// deletion.
SpellDictionary::SpellDictionary() = default;
SpellDictionary::~SpellDictionary() = default;

bool SpellDictionary::Open(const QString& affPath, const QString& dicPath, QString* error)
{
    // Closes the old dictionary first, so a failed Open does not leave it in use.
    m_hunspell.reset();
    m_codec.reset();
    m_encoding.clear();
    // Trial opening gives an error that names the file and the reason. error is written without a
    // null check, so callers must pass a string.
    for (const QString& path : {affPath, dicPath})
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
        {
            *error = QStringLiteral("The dictionary file %1 cannot be read: %2").arg(path, f.errorString());
            return false;
        }
    }
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                               QFile::encodeName(dicPath).constData());
    const QString encoding = QString::fromStdString(hunspell->get_dict_encoding());
    auto codec = std::make_unique<Codec>();
    if (!codec->Init(encoding))
    {
        *error = QStringLiteral("The encoding %1 of the dictionary %2 is not supported.")
                     .arg(encoding, QFileInfo(dicPath).fileName());
        return false;
    }
    // Members are set only after every step has worked, so a non-null m_hunspell implies a usable
    // m_codec; Check and Suggest rely on this.
    m_hunspell = std::move(hunspell);
    m_codec = std::move(codec);
    m_encoding = encoding;
    return true;
}

bool SpellDictionary::Check(const QString& word)
{
    std::string bytes;
    if (!m_hunspell || !m_codec->Encode(word, &bytes))
        return false;
    return m_hunspell->spell(bytes);
}

QStringList SpellDictionary::Suggest(const QString& word)
{
    QStringList out;
    std::string bytes;
    if (!m_hunspell || !m_codec->Encode(word, &bytes))
        return out;
    for (const std::string& s : m_hunspell->suggest(bytes))
    {
        const QString text = m_codec->Decode(s);
        // Hunspell's order is kept; repeats are left out.
        if (!text.isEmpty() && !out.contains(text))
            out.append(text);
    }
    return out;
}
