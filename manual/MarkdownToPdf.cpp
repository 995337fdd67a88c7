// Typesets a Markdown text, with the pictures it names, as a PDF of A4 pages.
// The build runs it on the user's manual; it needs no display.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// The resolution the manual is laid out and printed at, and the one its
// screenshots are shown at on paper.
constexpr int kDpi = 300;
constexpr int kPictureDpi = 110;

int Fail(const QString& message)
{
    std::fprintf(stderr, "tw_markdown_pdf: %s\n", qPrintable(message));
    return 1;
}

// Loads every picture the text names from beside the text and sizes it for
// paper, never wider than the page. A missing picture stops the run: a manual
// without its pictures is not shipped.
bool LoadImages(QTextDocument& doc, const QDir& folder, qreal pageWidth, QString& error)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image(folder.filePath(format.name()));
            if (image.isNull())
            {
                error = QStringLiteral("picture %1 could not be read").arg(folder.filePath(format.name()));
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            // Picture sizes count in pixels of a 96 dpi screen, whatever the paint device.
            const qreal width = std::min(pageWidth, qreal(image.width()) * kDpi / kPictureDpi) * 96 / kDpi;
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    return true;
}

// The text cut before each chapter heading ("## "), so that every chapter
// starts a page.
QStringList Chapters(const QString& text)
{
    QStringList chapters(QString{});
    bool fenced = false;
    for (const QString& line : text.split(u'\n'))
    {
        if (line.startsWith(QLatin1String("```")))
            fenced = !fenced;
        if (!fenced && line.startsWith(QLatin1String("## ")) && !chapters.last().trimmed().isEmpty())
            chapters.append(QString());
        chapters.last() += line + u'\n';
    }
    return chapters;
}

// Draws the laid-out pages one by one, each with its number at the foot.
// (QTextDocument::print and forced page breaks lose text on long documents.)
bool PrintPages(QTextDocument& doc, QPdfWriter& writer, QPainter& painter, int& pageNumber)
{
    const QSizeF page = doc.pageSize();
    // The whole document's height, which finishes the layout; the page count
    // alone can come from a layout not yet done.
    const qreal height = std::max(doc.documentLayout()->documentSize().height(),
                                  doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom());
    const int pages = std::max(1, int(std::ceil(height / page.height() - 0.001)));
    QFont footFont = doc.defaultFont();
    footFont.setPointSizeF(footFont.pointSizeF() * 0.9);
    for (int i = 0; i < pages; ++i)
    {
        if (++pageNumber > 1 && !writer.newPage())
            return false;
        painter.save();
        painter.translate(0, -i * page.height());
        doc.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
        painter.setFont(footFont);
        const QRectF foot(0, page.height(), page.width(), painter.fontMetrics().height() * 2.0);
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, QString::number(pageNumber));
    }
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return Fail(QStringLiteral("usage: tw_markdown_pdf <text.md> <out.pdf> <title>"));

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("%1: %2").arg(args[1], source.errorString()));
    // Written aside and moved into place, so that a failed run leaves no half manual.
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("%1: %2").arg(args[2], out.errorString()));
    QPdfWriter writer(&out);
    writer.setTitle(args[3]);
    writer.setCreator(QStringLiteral("Tallowin"));
    writer.setResolution(kDpi);
    // The bottom margin keeps room for the page number.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 24), QPageLayout::Millimeter));
    const QRectF body = writer.pageLayout().paintRectPixels(kDpi);

    QPainter painter;
    if (!painter.begin(&writer))
        return Fail(QStringLiteral("%1: the pages could not be drawn").arg(args[2]));
    int pageNumber = 0;
    for (const QString& chapter : Chapters(QString::fromUtf8(source.readAll())))
    {
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        doc.setMarkdown(chapter, QTextDocument::MarkdownDialectGitHub);
        QString error;
        if (!LoadImages(doc, QFileInfo(source).absoluteDir(), body.width() - 2 * doc.documentMargin(), error))
            return Fail(error);
        // The page size last: laid out once, with the pictures at their sizes.
        doc.setPageSize(body.size());
        if (!PrintPages(doc, writer, painter, pageNumber))
            return Fail(QStringLiteral("%1: the pages could not be drawn").arg(args[2]));
    }
    if (!painter.end())
        return Fail(QStringLiteral("%1: the pages could not be drawn").arg(args[2]));
    if (!out.commit())
        return Fail(QStringLiteral("%1: %2").arg(args[2], out.errorString()));
    return 0;
}
