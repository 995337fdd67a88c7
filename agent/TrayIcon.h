#pragma once

#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

namespace Mirrick
{
// The agent's icon in the notification area, with its menu.
class CTrayIcon
{
public:
    using Notify = std::function<void(QSystemTrayIcon::ActivationReason)>;

    CTrayIcon() = default;
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Where clicks on the icon go and the menu it offers; nothing shows yet.
    void Init(Notify notify, QMenu* menu);
    // Shows the icon of that id with the tip, or changes the one shown; false
    // (and nothing changed) when the icon cannot be loaded.
    bool SetIcon(int id, const QString& tip);
    void Remove();

    bool IsShown() const { return m_bAdded; }
    int IconId() const { return m_nId; }
    QString Tip() const;

private:
    bool m_bAdded = false;
    int m_nId = 0;
    Notify m_Notify;
    QMenu* m_pMenu = nullptr;
    std::unique_ptr<QSystemTrayIcon> m_pIcon;
};
} // namespace Mirrick
