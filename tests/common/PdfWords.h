#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// The words of a PDF file with their boxes, as pdftotext finds them; fails
// the test when pdftotext is not installed (scripts/install-deps installs it).
struct PdfWord
{
    QRectF box; // points from the page's top left
    QString text;
};

inline QList<PdfWord> PdfWords(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    {
        ADD_FAILURE() << "pdftotext is not installed (scripts/install-deps installs it)";
        return {};
    }
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    for (auto it = word.globalMatch(boxes); it.hasNext();)
    {
        const auto m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({QRectF(topLeft, bottomRight), m.captured(5)});
    }
    return words;
}
