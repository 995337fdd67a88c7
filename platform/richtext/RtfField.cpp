#include "platform/richtext/RtfField.h"

#include <QStringList>

namespace RtfField
{
namespace
{
struct Token
{
    QString text;
    bool isSwitch = false;
};

// Field arguments are separated by spaces unless quoted; inside quotes a
// backslash escapes a quote or a backslash. A switch is a backslash and a letter.
QList<Token> Tokens(QStringView s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < s.size())
    {
        if (s[i].isSpace())
        {
            ++i;
            continue;
        }
        Token token;
        if (s[i] == u'"')
        {
            for (++i; i < s.size() && s[i] != u'"'; ++i)
            {
                if (s[i] == u'\\' && i + 1 < s.size() && (s[i + 1] == u'"' || s[i + 1] == u'\\'))
                    ++i;
                token.text += s[i];
            }
            ++i;
        }
        else if (s[i] == u'\\' && i + 1 < s.size() && s[i + 1].isLetter())
        {
            token.isSwitch = true;
            token.text = s[i + 1].toLower();
            i += 2;
        }
        else
        {
            for (; i < s.size() && !s[i].isSpace(); ++i)
                token.text += s[i];
        }
        tokens.append(token);
    }
    return tokens;
}
} // namespace

QString HyperlinkAddress(QStringView instruction)
{
    const QList<Token> tokens = Tokens(instruction);
    if (tokens.isEmpty() || tokens[0].isSwitch ||
        tokens[0].text.compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return QString();
    QString address;
    QString location;
    for (qsizetype i = 1; i < tokens.size(); ++i)
    {
        const Token& t = tokens[i];
        if (!t.isSwitch)
        {
            if (address.isEmpty())
                address = t.text.trimmed();
            continue;
        }
        // \l names a place, \o a tip, \t a target frame; the other switches take no argument.
        if ((t.text == u"l" || t.text == u"o" || t.text == u"t") && i + 1 < tokens.size() &&
            !tokens[i + 1].isSwitch)
        {
            ++i;
            if (t.text == u"l")
                location = tokens[i].text.trimmed();
        }
    }
    if (address.isEmpty())
        return QString();
    return location.isEmpty() ? address : address + u'#' + location;
}

QString HyperlinkInstruction(const QString& address)
{
    QString quoted = address;
    quoted.replace(u'\\', QLatin1String("\\\\"));
    quoted.replace(u'"', QLatin1String("\\\""));
    return QLatin1String("HYPERLINK \"") + quoted + u'"';
}
} // namespace RtfField
