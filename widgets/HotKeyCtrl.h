#pragma once

#include <QLineEdit>
#include <cstdint>

// A field that takes one key with its modifiers, as the Windows hot-key
// control does: the key is a virtual-key code, the modifiers HOTKEYF_ flags.
// Modifiers held alone show with a trailing " + "; Tab, Enter and Esc alone
// keep their meaning in the dialog. A key without Ctrl or Alt is refused with a
// message, so the field never holds a key the agent may not take.
class CHotKeyCtrl : public QLineEdit
{
    Q_OBJECT

public:
    explicit CHotKeyCtrl(QWidget* parent = nullptr);

    void SetHotKey(unsigned virtualKey, unsigned flags);
    unsigned VirtualKey() const { return m_nVirtualKey; }
    unsigned Flags() const { return m_nFlags; }

signals:
    // The user set the key.
    void hotKeyChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static unsigned FlagsOf(Qt::KeyboardModifiers modifiers);
    static Qt::KeyboardModifiers ModifierOfKey(int key);
    void ShowHotKey();

    unsigned m_nVirtualKey = 0;
    unsigned m_nFlags = 0;
};
