#include "platform/HotKeys.h"
#include "widgets/HotKeyCtrl.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace HotKeys;

TEST(HotKeys, ModifiersAndFieldFlagsTranslateBothWays)
{
    struct Case
    {
        unsigned modifiers;
        unsigned flags;
        unsigned back; // the modifiers the flags give back
    };
    const Case cases[] = {
        {MOD_CONTROL | MOD_SHIFT, HOTKEYF_CONTROL | HOTKEYF_SHIFT, 6},
        {MOD_ALT | MOD_CONTROL, HOTKEYF_ALT | HOTKEYF_CONTROL, 3},
        {MOD_ALT, HOTKEYF_ALT, 1},
        {MOD_SHIFT, HOTKEYF_SHIFT, 4},
        // The Windows key shows as the extended flag and is not stored back.
        {MOD_WIN | MOD_CONTROL, HOTKEYF_EXT | HOTKEYF_CONTROL, 2},
        {0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.modifiers);
        EXPECT_EQ(FieldFlagsFromModifiers(c.modifiers), c.flags);
        EXPECT_EQ(ModifiersFromFieldFlags(c.flags), c.back);
    }
}

TEST(HotKeys, KeyPressesAndNames)
{
    struct Case
    {
        int qtKey;
        bool keypad;
        unsigned virtualKey;
        const char* name;
    };
    const Case cases[] = {
        {Qt::Key_S, false, 83, "S"},
        {Qt::Key_A, false, 65, "A"},
        {Qt::Key_0, false, 0x30, "0"},
        {Qt::Key_5, true, 0x65, "Num 5"},
        {Qt::Key_F12, false, 0x7B, "F12"},
        {Qt::Key_PageDown, false, 0x22, "Page Down"},
        {Qt::Key_Slash, true, 0x6F, "Num /"},
        {Qt::Key_Slash, false, 0xBF, "/"},
        // With Shift held the shifted symbol arrives; it is the same key.
        {Qt::Key_Exclam, false, 0x31, "1"},
        {Qt::Key_Question, false, 0xBF, "/"},
        {Qt::Key_Enter, true, 0x0D, "Enter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.keypad), c.virtualKey);
        ASSERT_NE(FindVirtualKey(c.virtualKey), nullptr);
        EXPECT_STREQ(FindVirtualKey(c.virtualKey)->m_pName, c.name);
    }
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Shift, false), 0u);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_CapsLock, false), 0u);
    EXPECT_EQ(Describe(83, HOTKEYF_CONTROL | HOTKEYF_SHIFT), QString("Ctrl + Shift + S"));
    EXPECT_EQ(Describe(0x74, HOTKEYF_ALT), QString("Alt + F5"));
    EXPECT_EQ(Describe(0, HOTKEYF_CONTROL), QString("Ctrl + "));
    EXPECT_EQ(Describe(0, 0), QString("None"));
    EXPECT_EQ(Describe(0xFF, 0), QString("0xff"));
}

TEST(HotKeyCtrl, TakesOneKeyWithItsModifiers)
{
    CHotKeyCtrl field;
    field.SetHotKey(83, HOTKEYF_CONTROL | HOTKEYF_SHIFT);
    EXPECT_EQ(field.text(), QString("Ctrl + Shift + S"));

    QTest::keyClick(&field, Qt::Key_F5, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(field.VirtualKey(), 0x74u);
    EXPECT_EQ(field.Flags(), HOTKEYF_ALT | HOTKEYF_CONTROL);
    EXPECT_EQ(field.text(), QString("Ctrl + Alt + F5"));

    // A modifier alone shows while held and changes nothing.
    QTest::keyPress(&field, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(field.text(), QString("Shift + "));
    QTest::keyRelease(&field, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(field.text(), QString("Ctrl + Alt + F5"));
    EXPECT_EQ(field.VirtualKey(), 0x74u);

    // Escape and Enter alone belong to the dialog.
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_EQ(field.VirtualKey(), 0x74u);

    QTest::keyClick(&field, Qt::Key_5, Qt::KeypadModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.VirtualKey(), 0x65u);
    EXPECT_EQ(field.Flags(), HOTKEYF_SHIFT);

    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.VirtualKey(), 0u);
    EXPECT_EQ(field.Flags(), 0u);
    EXPECT_EQ(field.text(), QString("None"));
}
