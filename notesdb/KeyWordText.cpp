/*
 * Edits a comma-separated key-word text in place, so that entries it does not touch keep their
 * spelling and inner blanks.
 */
#include "notesdb/KeyWordText.h"

namespace KeyWordText
{
// "red, " with "blue" gives "red, blue,"; an empty text gives ", blue,".
QString Attach(const QString& text, const QString& word)
{
    QString result = text;
    while (!result.isEmpty() && result.back().isSpace())
        result.chop(1);
    while (result.endsWith(u','))
        result.chop(1);
    result += QStringLiteral(", ") + word + u',';
    return result.trimmed();
}

QString Detach(const QString& text, const QString& word)
{
    const QString wanted = word.trimmed();
    QString result = text;
    // An empty word would match an empty entry without shortening the text, and the loop below
    // would not end.
    if (wanted.isEmpty())
        return result.trimmed();
    qsizetype start = 0;
    while (start <= result.size())
    {
        qsizetype end = result.indexOf(u',', start);
        if (end < 0)
            end = result.size();
        const QStringView entry = QStringView(result).sliced(start, end - start);
        if (entry.trimmed() != wanted)
        {
            start = end + 1;
            continue;
        }
        // The word's own text and the comma after it; the blanks around it stay.
        const qsizetype at = start + entry.indexOf(wanted);
        if (end < result.size())
            result.remove(end, 1);
        result.remove(at, wanted.size());
        // The search goes on where the word stood, so both entries of "red,red" go.
        start = at;
    }
    return result.trimmed();
}
} // namespace KeyWordText
