/*
 * Checks that CNoteText gives back the text it was given while using one byte a character where
 * Windows-1252 can hold the whole text. The second test covers bytes from a stored file, whose
 * encoding has to be worked out from the bytes themselves.
 */
#include "notesdb/NoteText.h"

#include <gtest/gtest.h>

TEST(NoteText, KeepsEveryTextAndOneByteACharacterWhereWindows1252HasIt)
{
    const struct
    {
        QString text;
        // One character outside Windows-1252, such as the Greek capital omega, makes the whole
        // text wide.
        bool narrow;
    } cases[] = {
        {QString(), true},
        {"plain {\\rtf1 text}\r\n", true},
        {QString::fromUtf8("caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x93 \xe2\x82\xac"
                           "5 \xc5\x92uvre"),
         true},
        {QString(QChar(0x81)), true}, // a byte Windows-1252 leaves undefined
        {QString::fromUtf8("\xce\xa9mega"), false},
        {QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"), false},
    };
    for (const auto& c : cases)
    {
        const CNoteText text(c.text);
        EXPECT_EQ(text.ToString(), c.text) << c.text.toStdString();
        EXPECT_EQ(text.IsNarrow(), c.narrow) << c.text.toStdString();
        EXPECT_EQ(text.size(), c.text.size());
        EXPECT_EQ(text.isEmpty(), c.text.isEmpty());
        EXPECT_EQ(text.IndexOfAscii(' '), c.text.indexOf(u' '));
        EXPECT_TRUE(text == CNoteText(c.text));
        EXPECT_TRUE(text == c.text);
        EXPECT_FALSE(text == CNoteText(c.text + "x"));
    }
}

TEST(NoteText, StoredBytesAreUtf8OrElseWindows1252)
{
    // Valid UTF-8 wins, so CE A9 is one omega and not two characters. Byte 93 cannot start a UTF-8
    // sequence, so that whole row is read as Windows-1252, where it is an opening quotation mark.
    const struct
    {
        QByteArray stored;
        QString text;
    } cases[] = {
        {"ascii only", "ascii only"},
        {"caf\xc3\xa9 \xe2\x82\xac", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac")},
        {"\x93\x8cuvre\x94 caf\xe9", QString::fromUtf8("\xe2\x80\x9c\xc5\x92uvre\xe2\x80\x9d caf\xc3\xa9")},
        {"\xce\xa9", QString::fromUtf8("\xce\xa9")},
    };
    for (const auto& c : cases)
    {
        const CNoteText text = CNoteText::FromStored(c.stored);
        EXPECT_EQ(text.ToString(), c.text) << c.stored.constData();
        // However it was read, a text equals the same text given.
        EXPECT_TRUE(text == CNoteText(c.text)) << c.stored.constData();
    }
}
