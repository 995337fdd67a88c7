#include "widgets/MenuKeyGuard.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>

namespace
{
bool ChoosesEntry(int key)
{
    switch (key)
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

class CMenuKeyFilter final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!ChoosesEntry(key->key()))
            return false;
        // Wherever it lands: the menu may open between a repeat's release and its press.
        if (event->type() == QEvent::KeyRelease)
        {
            m_releasedAt.insert(key->key(), key->timestamp());
            return false;
        }
        if (!qobject_cast<QMenu*>(watched))
            return false;
        // The server repeats a held key as a release and a press of the same
        // moment; Qt flags that as a repeat only when it reads both at once.
        // Events made by the program itself carry no moment (0).
        const auto released = m_releasedAt.constFind(key->key());
        return key->isAutoRepeat() ||
               (key->timestamp() != 0 && released != m_releasedAt.cend() && *released == key->timestamp());
    }

private:
    QHash<int, quint64> m_releasedAt;
};
} // namespace

void MenuKeyGuard::Install()
{
    static const char* const kName = "MenuKeyGuard";
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new CMenuKeyFilter(app);
    filter->setObjectName(QLatin1String(kName));
    app->installEventFilter(filter);
}
