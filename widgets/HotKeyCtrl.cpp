#include "widgets/HotKeyCtrl.h"

#include "platform/HotKeys.h"
#include "platform/Prompts.h"

#include <QKeyEvent>

CHotKeyCtrl::CHotKeyCtrl(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    // Read-only fields take no keys by default; this one wants every key.
    setFocusPolicy(Qt::StrongFocus);
    ShowHotKey();
}

void CHotKeyCtrl::SetHotKey(unsigned virtualKey, unsigned flags)
{
    m_nVirtualKey = virtualKey & 0xFF;
    m_nFlags = flags & 0xFF;
    ShowHotKey();
}

unsigned CHotKeyCtrl::FlagsOf(Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= HotKeys::HOTKEYF_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= HotKeys::HOTKEYF_CONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= HotKeys::HOTKEYF_ALT;
    return flags;
}

Qt::KeyboardModifiers CHotKeyCtrl::ModifierOfKey(int key)
{
    switch (key)
    {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

void CHotKeyCtrl::ShowHotKey()
{
    setText(HotKeys::Describe(m_nVirtualKey, m_nFlags));
}

void CHotKeyCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const unsigned flags = FlagsOf(event->modifiers());
    switch (key)
    {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        // Shows what is held until a key completes it; the press of a modifier
        // may not yet count itself among the modifiers held.
        setText(HotKeys::Describe(0, flags | FlagsOf(ModifierOfKey(key))));
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (flags == 0 || key == Qt::Key_Backtab)
        {
            event->ignore();
            QWidget::keyPressEvent(event);
            return;
        }
        break;
    default:
        break;
    }
    const unsigned virtualKey =
        HotKeys::VirtualKeyFromQtKey(key, event->modifiers().testFlag(Qt::KeypadModifier));
    if (virtualKey == 0)
        return;
    // A key without Ctrl or Alt would be taken from every other program: the
    // field keeps its key and says why.
    const QString why = HotKeys::WhyNotUsable(virtualKey, HotKeys::ModifiersFromFieldFlags(flags));
    if (!why.isEmpty())
    {
        ShowHotKey();
        const QString caption = window()->windowTitle();
        Prompts().MessageBox(why + QStringLiteral("\n\nHold Ctrl or Alt with the key."),
                             caption.isEmpty() ? QStringLiteral("Tallowin Agent") : caption,
                             PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    SetHotKey(virtualKey, flags);
    emit hotKeyChanged();
}

void CHotKeyCtrl::keyReleaseEvent(QKeyEvent* event)
{
    // Modifiers let go without a key: the field shows its key again.
    if (event->modifiers() == Qt::NoModifier || ModifierOfKey(event->key()) != Qt::NoModifier)
        ShowHotKey();
}

void CHotKeyCtrl::focusOutEvent(QFocusEvent* event)
{
    ShowHotKey();
    QLineEdit::focusOutEvent(event);
}

void CHotKeyCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
