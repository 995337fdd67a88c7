/*
 * Checks the hot key rules first as plain functions, mostly from tables, and then through the
 * input field that applies them. Stored modifiers (Alt 1, Ctrl 2, Shift 4, Win 8) and the field's
 * HOTKEYF flags are separate sets of bits, so values are translated on their way into and out of
 * the field. The rule that runs through it all is that a hot key needs a known key together with
 * Ctrl or Alt; anything else is refused with a message and an earlier or default key holds.
 */
#include "platform/HotKeys.h"
#include "common/ScriptedPrompts.h"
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
    // The way back is written in plain numbers, as they go into the settings: 6 is Ctrl (2) plus
    // Shift (4), 3 is Alt (1) plus Ctrl (2).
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
        // Starts from the table's flags, not from the result above, so each direction is checked
        // on its own.
        EXPECT_EQ(ModifiersFromFieldFlags(c.flags), c.back);
    }
}

TEST(HotKeys, KeyPressesAndNames)
{
    struct Case
    {
        int qtKey;
        // Tells keys apart that share a Qt code: Key_Slash is 0x6F on the keypad and 0xBF
        // elsewhere.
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
        // The next line reads through this pointer, so a missing entry has to end the test here.
        ASSERT_NE(FindVirtualKey(c.virtualKey), nullptr);
        EXPECT_STREQ(FindVirtualKey(c.virtualKey)->m_pName, c.name);
    }
    // Modifier and lock keys give 0, the value for no key.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Shift, false), 0u);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_CapsLock, false), 0u);
    EXPECT_EQ(Describe(83, HOTKEYF_CONTROL | HOTKEYF_SHIFT), QString("Ctrl + Shift + S"));
    EXPECT_EQ(Describe(0x74, HOTKEYF_ALT), QString("Alt + F5"));
    // Key 0 leaves the modifiers standing alone, as the field shows them while they are held. With
    // no modifiers either the text is None, and a code without a name is written in hex.
    EXPECT_EQ(Describe(0, HOTKEYF_CONTROL), QString("Ctrl + "));
    EXPECT_EQ(Describe(0, 0), QString("None"));
    EXPECT_EQ(Describe(0xFF, 0), QString("0xff"));
}

TEST(HotKeys, OnlyAKnownKeyWithCtrlOrAltIsUsable)
{
    struct Case
    {
        unsigned key;
        unsigned modifiers;
        const char* why; // empty: usable
    };
    // Shift and Win do not count by themselves, but do no harm beside Ctrl or Alt: Win + Alt + A
    // passes, Win + S does not. The last two rows have enough modifiers and fail on the key.
    const Case cases[] = {
        {83, MOD_CONTROL | MOD_SHIFT, ""},
        {83, MOD_ALT, ""},
        {0x74, MOD_CONTROL, ""},
        {65, MOD_WIN | MOD_ALT, ""},
        {83, 0, "The hot key S has neither Ctrl nor Alt"},
        {83, MOD_SHIFT, "The hot key Shift + S has neither Ctrl nor Alt"},
        {83, MOD_WIN, "The hot key Win + S has neither Ctrl nor Alt"},
        {0, MOD_CONTROL, "The hot key has no key that Tallowin Agent can use."},
        {0xFF, MOD_CONTROL | MOD_ALT, "The hot key has no key that Tallowin Agent can use."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const QString why = WhyNotUsable(c.key, c.modifiers);
        // An empty reason in the table demands an empty result; otherwise only the beginning of
        // the message is compared.
        EXPECT_TRUE(*c.why ? why.startsWith(QString::fromLatin1(c.why)) : why.isEmpty()) << why.toStdString();
    }

    // A usable key stands; a refused one gives way to the old one, or to
    // Ctrl+Shift+S when the old one is refused too.
    struct Keep
    {
        unsigned key, modifiers, oldKey, oldModifiers, keptKey, keptModifiers;
        const char* uses;
    };
    // In the last row Win + S is refused and the old key is the same Win + S, so the result is 83
    // with 6. In the row before, the old Ctrl + A is usable and is kept.
    const Keep keeps[] = {
        {0x74, MOD_ALT, 83, 6, 0x74, MOD_ALT, ""},
        {83, 0, 65, MOD_CONTROL, 65, MOD_CONTROL, "Tallowin Agent uses the hot key Ctrl + A."},
        {83, MOD_WIN, 83, MOD_WIN, 83, 6, "Tallowin Agent uses the hot key Ctrl + Shift + S."},
    };
    for (const Keep& k : keeps)
    {
        // KeepUsable changes both values in place, so it gets copies and the table stays as it is.
        unsigned key = k.key, modifiers = k.modifiers;
        const QString text = KeepUsable(key, modifiers, k.oldKey, k.oldModifiers);
        EXPECT_EQ(key, k.keptKey);
        EXPECT_EQ(modifiers, k.keptModifiers);
        EXPECT_TRUE(*k.uses ? text.endsWith(QString::fromLatin1(k.uses)) : text.isEmpty())
            << text.toStdString();
    }
}

TEST(HotKeyCtrl, TakesOneKeyWithItsModifiers)
{
    CHotKeyCtrl field;
    field.SetHotKey(83, HOTKEYF_CONTROL | HOTKEYF_SHIFT);
    EXPECT_EQ(field.text(), QString("Ctrl + Shift + S"));

    // The press replaces the whole hot key: the Shift of Ctrl + Shift + S is gone, not merged with
    // the new modifiers.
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

    // With the keypad modifier the 5 becomes Num 5 (0x65) and not the 5 of the upper row (0x35).
    // The keypad modifier itself leaves no trace in the flags.
    QTest::keyClick(&field, Qt::Key_5, Qt::KeypadModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(field.VirtualKey(), 0x65u);
    EXPECT_EQ(field.Flags(), HOTKEYF_SHIFT | HOTKEYF_ALT);
}

TEST(HotKeyCtrl, RefusesAKeyWithoutCtrlOrAltAndSaysWhy)
{
    QWidget dialog;
    dialog.setWindowTitle("Tallowin Agent Options");
    CHotKeyCtrl field(&dialog);
    // The hot key that every refused press below has to leave untouched.
    field.SetHotKey(0x74, HOTKEYF_CONTROL | HOTKEYF_ALT);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The message names only what the field took from the press. The Meta key is not carried
        // over, so Win + S is reported as a plain S.
        const char* named;
    } presses[] = {
        {Qt::Key_S, Qt::NoModifier, "The hot key S has"},
        {Qt::Key_S, Qt::ShiftModifier, "The hot key Shift + S has"},
        {Qt::Key_S, Qt::MetaModifier, "The hot key S has"},
        {Qt::Key_F5, Qt::ShiftModifier, "The hot key Shift + F5 has"},
        // Backspace and Delete alone no longer clear the field to no key at all.
        {Qt::Key_Backspace, Qt::NoModifier, "The hot key Backspace has"},
        {Qt::Key_Delete, Qt::NoModifier, "The hot key Delete has"},
    };
    for (const auto& p : presses)
    {
        SCOPED_TRACE(p.named);
        // Made anew for each press, so one recorded call means that this press brought up exactly
        // one box.
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        QTest::keyClick(&field, p.key, p.modifiers);
        EXPECT_EQ(field.VirtualKey(), 0x74u);
        EXPECT_EQ(field.Flags(), HOTKEYF_CONTROL | HOTKEYF_ALT);
        EXPECT_EQ(field.text(), QString("Ctrl + Alt + F5"));
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, QString("Tallowin Agent Options"));
        EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Warning);
        EXPECT_TRUE(prompts.calls[0].text.startsWith(QString::fromLatin1(p.named)))
            << prompts.calls[0].text.toStdString();
        EXPECT_TRUE(prompts.calls[0].text.endsWith("Hold Ctrl or Alt with the key."))
            << prompts.calls[0].text.toStdString();
    }
}
