/*
 * Pins down, character by character, how single fields of a data file are written to and read from
 * a DatStream. Fields follow one another with no separator, so a reader must consume exactly what
 * the writer produced; many tests therefore put an int behind the field under test and check that
 * it still reads correctly. The stream remembers trouble for its caller: IsDamaged for bytes that
 * no writer produces, CutFields for texts beyond the limit, and IsRefused for a write that must
 * not reach the disk. Note texts go through CNoteText and must follow the same rules as plain
 * strings.
 */
#include "common/FieldBytes.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/NoteText.h"

#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{
// Runs the given writes on a new stream and returns the bytes it gathered. Nothing is committed,
// so the file name has no part in the result.
QByteArray Written(const std::function<void(DatStream*)>& write)
{
    DatStream s;
    s.OpenWrite("unused");
    write(&s);
    return s.StoredBytes();
}
} // namespace

TEST(FieldEncoding, IntsAreSixteenCharacters)
{
    // The sign takes the place of the first zero and does not widen the field: -1 is a minus and
    // fifteen digits. Even INT_MIN, with ten digits, leaves room to spare.
    const struct
    {
        int value;
        const char* text;
    } cases[] = {
        {1000, "0000000000001000"}, {-1, "-000000000000001"},      {NULL_INT_FIELD, "-000000021122112"},
        {0, "0000000000000000"},    {INT_MIN, "-000002147483648"}, {INT_MAX, "0000002147483647"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Written([&](DatStream* s) { WriteIntField(c.value, s); }), QByteArray(c.text)) << c.value;
        DatStream r;
        r.OpenBytes(c.text);
        // Starts at a value that is in none of the cases, so a read that left it alone would be
        // noticed.
        int v = 7;
        ReadIntField(&v, &r);
        EXPECT_EQ(v, c.value);
    }
}

TEST(FieldEncoding, DoublesAreTwentyCharacters)
{
    // Ten places before the point, the point and nine decimals make twenty. A minus uses up one of
    // the ten places, which is why the largest value that fits is 9999999999 but the smallest
    // whole one is -999999999.
    EXPECT_EQ(Written([](DatStream* s) { WriteDoubleField(1.34, s); }), QByteArray("0000000001.340000000"));
    EXPECT_EQ(Written([](DatStream* s) { WriteDoubleField(-1.5, s); }), QByteArray("-000000001.500000000"));
    DatStream r;
    r.OpenBytes("0000000001.340000000-000000001.500000000");
    double a = 0, b = 0;
    ReadDoubleField(&a, &r);
    ReadDoubleField(&b, &r);
    EXPECT_DOUBLE_EQ(a, 1.34);
    EXPECT_DOUBLE_EQ(b, -1.5);
}

TEST(FieldEncoding, EveryDoubleIsWrittenAsTwentyCharactersTheReaderReadsBack)
{
    // Values beyond what twenty characters hold, or no number at all, are
    // written as the nearest value that fits; the next field stays in place.
    const struct
    {
        double value;
        double read;
    } cases[] = {
        {9999999999.0, 9999999999.0},
        {-999999999.0, -999999999.0},
        {1e20, 9999999999.0},
        {1e54, 9999999999.0},
        {1e300, 9999999999.0},
        {-1e20, -999999999.0},
        {-1e300, -999999999.0},
        {10000000000.05, 9999999999.0},
        {std::numeric_limits<double>::infinity(), 9999999999.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const QByteArray bytes = Written(
            [&](DatStream* s)
            {
                WriteDoubleField(c.value, s);
                WriteIntField(2112, s);
            });
        // Twenty characters for the double and sixteen for the int. Written in full, 1e20 would
        // need 21 digits before its point and push the int out of its place.
        EXPECT_EQ(bytes.size(), 36) << bytes.constData();
        DatStream r;
        r.OpenBytes(bytes);
        double d = 0;
        int next = 0;
        ReadDoubleField(&d, &r);
        ReadIntField(&next, &r);
        EXPECT_FALSE(r.IsDamaged());
        EXPECT_DOUBLE_EQ(d, c.read);
        EXPECT_EQ(next, 2112);
    }
}

TEST(FieldEncoding, DoublesNearZeroAreWrittenAsPrintfWritesThemAndReadBack)
{
    // The sign stands before the zeros, -0.0 included; values that round to
    // nothing keep their sign as printf keeps it.
    for (double value : {-0.0, 0.0, -1e-12, 1e-12, -4e-10, -6e-10, 5e-10, -0.5, -999999999.0, 1.000000000499})
    {
        SCOPED_TRACE(value);
        const QByteArray bytes = Written([&](DatStream* s) { WriteDoubleField(value, s); });
        EXPECT_EQ(bytes, FieldBytes().D(value).b);
        DatStream r;
        r.OpenBytes(bytes + "0000000000000007");
        double read = 1.0;
        int next = 0;
        ReadDoubleField(&read, &r);
        ReadIntField(&next, &r);
        EXPECT_FALSE(r.IsDamaged()) << bytes.constData();
        EXPECT_EQ(next, 7);
        // What comes back is the value rounded to nine decimals: -6e-10 gives -0.000000001, while
        // -4e-10 gives a zero that keeps its minus.
        EXPECT_DOUBLE_EQ(read, std::round(value * 1e9) / 1e9);
        // The comparison above takes -0.0 and 0.0 as equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(read), bytes.startsWith('-'));
    }
    EXPECT_EQ(Written([](DatStream* s) { WriteDoubleField(-0.0, s); }), QByteArray("-000000000.000000000"));
}

TEST(FieldEncoding, NumbersIgnoreACommaDecimalLocale)
{
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if ((chosen = std::setlocale(LC_ALL, name)))
            break;
    // With a decimal point in the locale the test would pass whatever the code did, so it is
    // skipped.
    if (!chosen || *std::localeconv()->decimal_point != ',')
        GTEST_SKIP() << "no comma-decimal locale installed";
    const QByteArray bytes = Written(
        [](DatStream* s)
        {
            WriteDoubleField(1.34, s);
            WriteIntField(-1, s);
        });
    DatStream r;
    r.OpenBytes(bytes);
    double v = 0;
    ReadDoubleField(&v, &r);
    // The locale belongs to the whole process. It is set back once both the write and the read
    // have run under it, so the tests that follow do not inherit the comma.
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(bytes, QByteArray("0000000001.340000000-000000000000001"));
    EXPECT_DOUBLE_EQ(v, 1.34);
}

TEST(FieldEncoding, BoolsReadPositiveAsTrue)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {{"0000000000002112", true},
                 {"0000000000000001", true},
                 {"-000000000000001", false},
                 {"0000000000000000", false},
                 {"", false}};
    for (const auto& c : cases)
    {
        DatStream r;
        r.OpenBytes(c.text);
        // Starts at the opposite of the expected value, so the read has to set it in each case.
        bool b = !c.expected;
        ReadBoolField(&b, &r);
        EXPECT_EQ(b, c.expected) << c.text;
    }
    // True is stored as 2112 and not as 1, though the reader takes any positive number.
    EXPECT_EQ(Written([](DatStream* s) { WriteBoolField(true, s); }), QByteArray("0000000000002112"));
}

TEST(FieldEncoding, NoStreamGivesNullValues)
{
    int i = 5;
    double d = 5;
    bool b = true;
    QString t = "x";
    OleDate date(2001, 2, 3, 4, 5, 6);
    ReadIntField(&i, nullptr);
    ReadDoubleField(&d, nullptr);
    ReadBoolField(&b, nullptr);
    ReadStringField(&t, nullptr);
    ReadTimeField(&date, nullptr);
    // Without a stream the int and the double get their null values and the string is emptied,
    // while the date still holds what it held before. A file that has merely ended is different:
    // the next test gets zeros there.
    EXPECT_EQ(i, NULL_INT_FIELD);
    EXPECT_EQ(d, -21122112.0);
    EXPECT_TRUE(b);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(date, OleDate(2001, 2, 3, 4, 5, 6));
}

TEST(FieldEncoding, EndOfFileReadsZerosAndEmpty)
{
    DatStream r;
    r.OpenBytes(QByteArray());
    int i = 5;
    double d = 5;
    QString t = "x";
    ReadIntField(&i, &r);
    ReadDoubleField(&d, &r);
    ReadStringField(&t, &r);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(t.isEmpty());
}

TEST(FieldEncoding, StringsTranslateLineFeeds)
{
    // A line feed is stored as CR LF but counted once; a lone CR stays a CR.
    const QString text = QStringLiteral("a\r\nb");
    // The text has four characters, and 4 is the length stored, but its line feed becomes CR LF
    // and so five bytes follow. A reader that took the length as stored bytes would stop before
    // the "b" and begin the next int with it.
    const QByteArray bytes = Written(
        [&](DatStream* s)
        {
            WriteStringField(text, s);
            WriteIntField(7, s);
        });
    EXPECT_EQ(bytes, QByteArray("0000000000000004a\r\r\nb0000000000000007"));
    DatStream r;
    r.OpenBytes(bytes);
    QString back;
    int next = 0;
    ReadStringField(&back, &r);
    ReadIntField(&next, &r);
    EXPECT_EQ(back, text);
    EXPECT_EQ(next, 7);
}

TEST(FieldEncoding, DamagedStringLengths)
{
    // In the last case the size of 37 (16 + 5 + 16) is given because a QByteArray made from the
    // bare literal would end at the NUL. The 0x1A stands in a literal of its own, since a "b"
    // right after it would be read as part of the hex escape. All five bytes are consumed although
    // only three become text, so the int behind them reads as 2.
    const struct
    {
        QByteArray bytes;
        int expectedLength;
        int nextInt; // the int field after the string, -99 when the file ends
    } cases[] = {
        // Negative length: empty, nothing consumed beyond the length field.
        {"-000000000000005"
         "0000000000000009",
         0, 9},
        // Huge length on a short file: what is there, no blow-up.
        {"2000000000000000"
         "abc",
         3, -99},
        // Cut short.
        {"0000000000000010"
         "abc",
         3, -99},
        // 0x1A is an ordinary byte; a NUL ends the text.
        {QByteArray("0000000000000005"
                    "a\x1a"
                    "b\0c"
                    "0000000000000002",
                    37),
         3, 2},
    };
    for (const auto& c : cases)
    {
        DatStream r;
        r.OpenBytes(c.bytes);
        QString s;
        ReadStringField(&s, &r);
        EXPECT_EQ(s.size(), c.expectedLength) << c.bytes.toHex().constData();
        if (c.nextInt != -99)
        {
            int next = 0;
            ReadIntField(&next, &r);
            EXPECT_EQ(next, c.nextInt);
        }
        else
        {
            EXPECT_TRUE(r.AtEnd());
        }
    }
}

TEST(FieldEncoding, OverlongStringIsCutAndFullyConsumed)
{
    // The text is cut to the limit but all 120000 bytes are consumed, so the 42 behind them is
    // still found. The stream does not count this as damage, only as one cut field; it is for the
    // loader of the file to decide what that means.
    QByteArray body(120000, 'x');
    QByteArray bytes = "0000000000120000" + body + "0000000000000042";
    DatStream r;
    r.OpenBytes(bytes);
    QString s;
    int next = 0;
    ReadStringField(&s, &r);
    ReadIntField(&next, &r);
    EXPECT_EQ(s.size(), STRING_FIELD_LIMIT);
    EXPECT_EQ(next, 42);
    EXPECT_FALSE(r.IsDamaged());
    EXPECT_EQ(r.CutFields(), 1);
}

TEST(FieldEncoding, FieldsNoWriterProducesMarkTheStreamDamaged)
{
    enum Kind
    {
        Int,
        Double,
        String,
        Count
    };
    // The characters must match the fixed layout, not just convert to a number: a leading blank,
    // which C's own number parsing would skip, is damage, and so is a double whose twenty digits
    // lack the point. The text of 100000 bytes is one beyond the limit, so it is cut but not
    // damaged.
    const struct
    {
        Kind kind;
        QByteArray bytes;
        bool damaged;
        bool cut = false; // a text beyond the limit, read whole: the fields stay in step
    } cases[] = {
        {Int, "0000000000000042", false},
        {Int, "-000000000000042", false},
        {Int, "00000000000x0042", true},
        {Int, " 000000000000042", true},
        {Int, "00000000000042", true}, // cut short
        {Double, "0000000001.340000000", false},
        {Double, "-000000001.500000000", false},
        {Double, "00000000001340000000", true},
        {Double, "0000000001.34", true},
        {String, "0000000000000003abc", false},
        {String, "0000000000000000", false},
        {String, "-000000000000003", true},
        {String, "0000000000100000" + QByteArray(100000, 'x'), false, true},
        {String, "0000000000000005abc", true},
        {Count, "0000000000000002", false},
        {Count, "-000000000000001", true},
    };
    for (const auto& c : cases)
    {
        DatStream r;
        r.OpenBytes(c.bytes);
        int i = 0;
        double d = 0;
        QString t;
        switch (c.kind)
        {
        case Int:
            ReadIntField(&i, &r);
            break;
        case Double:
            ReadDoubleField(&d, &r);
            break;
        case String:
            ReadStringField(&t, &r);
            break;
        case Count:
            ReadCountField(&i, &r);
            // A negative count is not handed on to the caller, who may use it as the bound of a
            // loop.
            EXPECT_GE(i, 0);
            break;
        }
        EXPECT_EQ(r.IsDamaged(), c.damaged) << c.bytes.left(40).constData();
        EXPECT_EQ(r.CutFields(), c.cut ? 1 : 0) << c.bytes.left(40).constData();
    }
}

TEST(FieldEncoding, AUtf8TextCutAtTheLimitStaysUtf8)
{
    // The limit falls inside the last character: the text ends before it.
    const QByteArray utf8 = QByteArray(STRING_FIELD_LIMIT - 1, 'x') + "\xc3\xa9";
    // Windows-1252 text stays Windows-1252, cut exactly at the limit.
    const QByteArray cp1252 = QByteArray(STRING_FIELD_LIMIT - 1, 'x') + "\xe9\xe9";
    // Both bodies are 100000 bytes, one more than the limit. A plain cut of the first would leave
    // a lone 0xC3 at the end, which is not valid UTF-8, and the text could then be taken for
    // Windows-1252; so the whole character goes and 99998 remain. In the second each character is
    // one byte, and 99999 remain.
    const struct
    {
        QByteArray body;
        QString expected;
    } cases[] = {
        {utf8, QString(STRING_FIELD_LIMIT - 1, u'x')},
        {cp1252, QString(STRING_FIELD_LIMIT - 1, u'x') + QChar(0xE9)},
    };
    for (const auto& c : cases)
    {
        DatStream r;
        r.OpenBytes(QByteArray("0000000000100000") + c.body + "0000000000000042");
        QString s;
        int next = 0;
        ReadStringField(&s, &r);
        ReadIntField(&next, &r);
        EXPECT_TRUE(s == c.expected) << s.right(3).toStdString();
        EXPECT_EQ(next, 42);

        // A note's text is cut the same way.
        DatStream note;
        note.OpenBytes(QByteArray("0000000000100000") + c.body + "0000000000000042");
        CNoteText text;
        ReadStringField(&text, &note);
        ReadIntField(&next, &note);
        EXPECT_TRUE(text.ToString() == c.expected) << text.ToString().right(3).toStdString();
        EXPECT_EQ(next, 42);
    }
}

// The limit counts bytes in UTF-8 and not characters. The first text fills it exactly and is
// accepted; the second has as many characters, but its last one takes two bytes.
TEST(FieldEncoding, ATextBeyondTheLimitIsNeverWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file.dat");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();

    DatStream w;
    w.OpenWrite(path);
    WriteStringField(QString(STRING_FIELD_LIMIT, u'x'), &w);
    EXPECT_FALSE(w.IsRefused());
    WriteStringField(QString(STRING_FIELD_LIMIT - 1, u'x') + QChar(0xE9), &w); // 100,000 bytes in UTF-8
    WriteIntField(1, &w);
    // The refusal stays in force although a valid int was written after the text.
    EXPECT_TRUE(w.IsRefused());
    QString error;
    // A refused stream reports an error on Commit and leaves the earlier contents of the file in
    // place.
    EXPECT_FALSE(w.Commit(&error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST(FieldEncoding, TextIsUtf8OrElseWindows1252)
{
    DatStream w;
    w.OpenWrite("unused");
    // Six characters but nine bytes, as the accented letter takes two and the euro sign three; the
    // stored length is the number of bytes.
    WriteStringField(QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"), &w);
    EXPECT_EQ(w.StoredBytes(), QByteArray("0000000000000009Caf\xc3\xa9 \xe2\x82\xac"));

    DatStream r;
    // In UTF-8 0xE9 opens a character of three bytes, but only one more byte follows. The text is
    // therefore not valid UTF-8 and is read as Windows-1252, where the two bytes are two
    // characters.
    r.OpenBytes("0000000000000005Caf\xe9\x80");
    QString s;
    ReadStringField(&s, &r);
    EXPECT_EQ(s, QString::fromUtf8("Caf\xc3\xa9\xe2\x82\xac"));

    // A note's text is written back as UTF-8 whichever form it was read in.
    for (const QByteArray& stored :
         {QByteArray("0000000000000005Caf\xe9\x80"), QByteArray("0000000000000008Caf\xc3\xa9\xe2\x82\xac")})
    {
        DatStream in;
        in.OpenBytes(stored);
        CNoteText text;
        ReadStringField(&text, &in);
        EXPECT_EQ(text.ToString(), QString::fromUtf8("Caf\xc3\xa9\xe2\x82\xac"));
        DatStream out;
        out.OpenWrite("unused");
        // The length is worked out anew: the five bytes of the Windows-1252 form become eight.
        WriteStringField(text, &out);
        EXPECT_EQ(out.StoredBytes(), QByteArray("0000000000000008Caf\xc3\xa9\xe2\x82\xac"));
    }
}

TEST(FieldEncoding, Dates)
{
    const QByteArray written = []
    {
        DatStream w;
        w.OpenWrite("unused");
        WriteTimeField(OleDate(2006, 3, 15, 14, 5, 9), &w);
        return w.StoredBytes();
    }();
    // A time is stored as a string field, so the length 19 stands ahead of its text.
    EXPECT_EQ(written, QByteArray("00000000000000192006-03-15-14-05-09"));

    const OleDate start(1999, 1, 1, 0, 0, 0);
    const struct
    {
        const char* text;
        OleDate expected;
    } cases[] = {
        {"2006-3-5-7-8-9", OleDate(2006, 3, 5, 7, 8, 9)},
        {"2006-03-15", start},
        {"2006-03-15-14-05-09-00", start},
        {"", start},
    };
    // Leading zeros are not required, but there must be exactly six parts. With three, seven or
    // none the date keeps the value it had before the call.
    for (const auto& c : cases)
    {
        OleDate d = start;
        ParseTimeText(QString::fromLatin1(c.text), &d);
        EXPECT_EQ(d, c.expected) << c.text;
    }
    // Six parts that name no real time, here month 13, February 31 and hour 24, do replace the old
    // value, with a date marked invalid.
    for (const char* invalid : {"2006-13-01-00-00-00", "2006-02-31-00-00-00", "2006-01-01-24-00-00"})
    {
        OleDate d = start;
        ParseTimeText(QString::fromLatin1(invalid), &d);
        EXPECT_EQ(d.GetStatus(), OleDate::Invalid) << invalid;
    }
}
