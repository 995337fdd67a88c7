/*
 * Checks the writer's output with a separate program: a document is written as RTF, converted by
 * unrtf and compared with the text expected from the same document. TextOfUnrtf undoes the markers
 * in the program's output, while ExpectedText renders the document the way that program shows it,
 * so both must follow the same conventions. The test is skipped where unrtf is not installed.
 */
#include "common/TestSupport.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfWriter.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

using namespace RtfBlockProps;

namespace
{
// unrtf's own output personality (tests/fixtures/rtf/unrtf/twtext.conf) marks line
// breaks, tab spaces and every non-ASCII character, so its output can be turned
// back into text exactly.
QString TextOfUnrtf(const QByteArray& output)
{
    QString text = QString::fromLatin1(output);
    text.remove(QRegularExpression("<!--[^\\n]*-->\\n?"));
    // A run of markers is a single tab, however many spaces unrtf expanded it to.
    text.replace(QRegularExpression("(\\[SP\\])+\\n?"), "\t");
    // Newlines still in the output are only its layout. They must go before [BR] becomes a real
    // newline, or the two could not be told apart.
    text.remove('\n');
    text.replace("[BR]", "\n");
    QString out;
    QRegularExpression unit("\\[U(\\d+)\\]");
    qsizetype last = 0;
    for (auto it = unit.globalMatch(text); it.hasNext();)
    {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        // Each number is one UTF-16 unit, so a character beyond U+FFFF needs two: [U55357][U56832]
        // joins into U+1F600.
        out += QChar(char16_t(m.captured(1).toUInt()));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    // The last paragraph mark leaves a newline that the joined lines of ExpectedText lack. Only
    // one is cut, so empty paragraphs at the end would still count.
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

// What another reader shows: the \pntext marker and its tab before each list
// paragraph, no pictures, no soft hyphens. unrtf shows the Symbol font's bullet
// as a middle dot and puts a symbol character after the tab that follows it.
QString ExpectedText(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    {
        QString line;
        const int style = Style(b.blockFormat());
        if (style == ListBullet)
            line = "\t" + QString(QChar(0x00B7));
        else if (style != ListNone)
            line = MarkerText(b) + "\t";
        line += b.text();
        line.replace(QChar::LineSeparator, '\n');
        line.remove(QChar::ObjectReplacementCharacter);
        line.remove(QChar(0x00AD));
        lines << line;
    }
    return lines.join('\n');
}

void Add(QTextCursor& c, const QString& text, int listStyle = ListNone, int start = 1)
{
    if (c.position() > 0)
        c.insertBlock();
    QTextBlockFormat f;
    if (listStyle != ListNone)
        ApplyList(f, listStyle, start, 0);
    // insertBlock carries the previous block's format over, so even an empty format must be set,
    // or a plain paragraph after a list would stay in it.
    c.setBlockFormat(f);
    QTextCharFormat chars;
    chars.setFontFamilies({"Arial"});
    chars.setFontPointSize(10);
    c.insertText(text, chars);
}
} // namespace

TEST(RtfUnrtf, IndependentReaderGetsTheSameText)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";

    QTextDocument doc;
    // The pixels do not matter: --nopict and ExpectedText both leave pictures out.
    doc.addResource(QTextDocument::ImageResource, QUrl("pic"), QImage(4, 4, QImage::Format_RGB32));
    QTextCursor c(&doc);
    Add(c, "Plain text with {braces} and a back\\slash");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    c.insertText(" bold red", bold);
    Add(c, QString::fromUtf8("Windows-1252: caf\u00e9 \u20ac \u201cquoted\u201d \u2014 dash"));
    Add(c, QString::fromUtf8("Beyond: \u0416\u0443\u043a \u65e5\u672c \U0001F600 end"));
    Add(c, QString::fromUtf8("tab\there, line\u2028break, no\u00a0break, soft\u00adhyphen"));
    Add(c, "");
    Add(c, "picture ");
    QTextImageFormat image;
    image.setName("pic");
    c.insertImage(image);
    c.insertText(" inline");
    Add(c, "first", ListArabic, 1);
    // Start 1 again continues the list, so this item is number 2.
    Add(c, "second", ListArabic, 1);
    Add(c, "lettered", ListLowerLetter, 3);
    Add(c, "roman", ListUpperRoman, 4);
    Add(c, "dotted", ListBullet);
    Add(c, "last");

    QTemporaryDir dir;
    const QString path = dir.filePath("note.rtf");
    ASSERT_TRUE(TestSupport::WriteAll(path, RtfWriter::Write(doc)));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(unrtf, {"--nopict", "-P", TestSupport::SourceDir() + "/tests/fixtures/rtf/unrtf", "-t",
                          "twtext", path});
    // Also false when the program could not be started.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(TextOfUnrtf(process.readAllStandardOutput()).toStdString(), ExpectedText(doc).toStdString());
}
