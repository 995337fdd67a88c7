/*
 * Keeps at most one QSystemTrayIcon, made by the first successful SetIcon and destroyed by Remove;
 * Init must come first, because the menu is attached when the icon is made.
 */
#include "agent/TrayIcon.h"

#include "resources/TwResources.h"

#include <QIcon>

namespace Mirrick
{
namespace
{
constexpr int MAX_TIP_CHARS = 127;
} // namespace

CTrayIcon::~CTrayIcon()
{
    Remove();
}

void CTrayIcon::Init(Notify notify, QMenu* menu)
{
    m_Notify = std::move(notify);
    m_pMenu = menu;
}

bool CTrayIcon::SetIcon(int id, const QString& tip)
{
    if (m_bAdded && id != m_nId)
        Remove();
    const QIcon icon(AgentIconResourcePath(id));
    // QIcon need not read a file at once, so a missing picture may show only in the empty size
    // list.
    if (icon.isNull() || icon.availableSizes().isEmpty())
        return false;
    m_nId = id;
    if (!m_pIcon)
    {
        m_pIcon = std::make_unique<QSystemTrayIcon>();
        m_pIcon->setContextMenu(m_pMenu);
        QObject::connect(m_pIcon.get(), &QSystemTrayIcon::activated,
                         [this](auto reason)
                         {
                             if (m_Notify)
                                 m_Notify(reason);
                         });
    }
    m_pIcon->setIcon(icon);
    m_pIcon->setToolTip(tip.left(MAX_TIP_CHARS));
    m_pIcon->show();
    m_bAdded = true;
    return true;
}

void CTrayIcon::Remove()
{
    // Makes a repeated Remove harmless; m_pIcon exists exactly while m_bAdded is true.
    if (!m_bAdded)
        return;
    m_pIcon.reset();
    m_nId = 0;
    m_bAdded = false;
}

QString CTrayIcon::Tip() const
{
    return m_pIcon ? m_pIcon->toolTip() : QString();
}
} // namespace Mirrick
