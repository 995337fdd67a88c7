#include "common/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Runs the typesetter; its exit code, or -1 when it did not run.
int Typeset(const QString& markdown, const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral(TW_MARKDOWN_PDF), {markdown, pdf, QStringLiteral("Manual")});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

// The text of a PDF as pdftotext reads it, with ligatures and line breaks undone.
QString TextOf(const QString& pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, "-"});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return QString();
    QString text =
        QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The headings of the manual's text that start with prefix ("## " chapters, "### " sections).
QStringList Headings(const QString& markdown, const QString& prefix)
{
    QFile file(markdown);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList chapters;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(prefix))
            chapters << line.mid(prefix.size()).trimmed();
    return chapters;
}
} // namespace

TEST(UsersManual, EveryChapterHeadingIsInThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("UsersManual.pdf"));
    ASSERT_EQ(Typeset(QStringLiteral(TW_MANUAL_SOURCE), pdf), 0);
    const QString text = TextOf(pdf);
    ASSERT_FALSE(text.isEmpty());

    const QStringList chapters = Headings(QStringLiteral(TW_MANUAL_SOURCE), QStringLiteral("## "));
    // The subjects a reader looks for each have a chapter.
    for (const char* subject :
         {"Setting up", "main window", "Writing notes", "Cards", "Categories", "Key words", "Sources",
          "Searching", "Attachments", "Archives", "Printing", "capture agent", "Options", "Where your data"})
        EXPECT_TRUE(chapters.filter(QLatin1String(subject), Qt::CaseInsensitive).size() == 1) << subject;
    // Sections too: text lost at a page or picture shows as a missing heading.
    for (const QString& heading :
         chapters + Headings(QStringLiteral(TW_MANUAL_SOURCE), QStringLiteral("### ")))
        EXPECT_TRUE(text.contains(heading)) << heading.toStdString();
}

TEST(UsersManual, PicturesAreTypesetAndAMissingOneStopsTheBuild)
{
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("shot.png"))));
    const struct
    {
        const char* text;
        bool ok;
    } cases[] = {
        {"# Title\n\n## Chapter One\n\n![a shot](shot.png)\n\n## Chapter Two\n\nText.\n", true},
        {"# Title\n\n## Chapter One\n\n![a shot](missing.png)\n", false},
    };
    for (const auto& c : cases)
    {
        const QString markdown = dir.filePath(QStringLiteral("text.md"));
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        QFile::remove(pdf);
        ASSERT_TRUE(TestSupport::WriteAll(markdown, c.text));
        EXPECT_EQ(Typeset(markdown, pdf) == 0, c.ok) << c.text;
        // A failed run leaves no file behind that would pass for the manual.
        EXPECT_EQ(QFileInfo::exists(pdf), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_TRUE(TextOf(pdf).contains(QLatin1String("Chapter Two")));
            // pdfimages lists the picture under its two heading lines.
            QProcess images;
            images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
            ASSERT_TRUE(images.waitForFinished(60000));
            EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().count(u'\n'), 2);
        }
    }
}
