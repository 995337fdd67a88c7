#include "online/OnlineSettings.h"

#include "platform/Settings.h"

#include <QHostAddress>
#include <QRandomGenerator>

namespace
{
bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// 128 random bits as 32 hexadecimal digits.
QString RandomIdentifier()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString text;
    for (quint32 word : words)
        text += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
    return text;
}

bool IsIdentifier(const QString& text)
{
    if (text.size() != 32)
        return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// The stored value, or a new one made durable now; empty when it cannot be kept.
QString StoredIdentifier(const TextSetting& setting)
{
    QString value = CSettings::Read(setting);
    if (IsIdentifier(value))
        return value;
    value = RandomIdentifier();
    if (!CSettings::Write(setting, value))
        return QString();
    // Another program may have written its own meanwhile: the stored one counts.
    const QString stored = CSettings::Read(setting);
    return IsIdentifier(stored) ? stored : QString();
}
} // namespace

COnlineSettings COnlineSettings::Load()
{
    COnlineSettings s;
    s.m_strServiceHostUrl = CSettings::Read(CSettings::ServiceHostUrl);
    s.m_strActionLogNamespace = CSettings::Read(CSettings::ActionLogNamespace);
    s.m_strUpdateServiceNamespace = CSettings::Read(CSettings::UpdateServiceNamespace);
    s.m_strNotificationNamespace = CSettings::Read(CSettings::NotificationNamespace);
    s.m_strServiceUserName = CSettings::Read(CSettings::ServiceUserName);
    s.m_strServicePassword = CSettings::Read(CSettings::ServicePassword);
    return s;
}

QUrl COnlineSettings::ServiceBase(const QString& hostUrl)
{
    const QString text = hostUrl.trimmed();
    if (text.isEmpty())
        return QUrl();
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    // Credentials and addresses travel in these requests: only a loopback
    // host, which never leaves the machine, may be spoken to in the clear.
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && IsLoopbackHost(url.host())))
        return QUrl();
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path);
    return url;
}

bool GetMachineIdentifiers(const QString& programFolder, QString& installation, QString& computer)
{
    Q_UNUSED(programFolder);
    installation = StoredIdentifier(CSettings::InstallationID);
    computer = StoredIdentifier(CSettings::ComputerID);
    return !installation.isEmpty() && !computer.isEmpty();
}
