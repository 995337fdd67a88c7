#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <optional>

class QTextBlock;
class QTextDocument;

// Links found in note text as it is shown: the web and mail links that the
// shell opens (http, https, ftp, mailto, "www."), in the text itself or as the
// address of a link pasted from another program (a text anchor, kept in the
// note's RTF as a HYPERLINK field). The overlay never becomes formats of the
// note's text.
namespace LinkOverlay
{
// Carried by the overlay format of a link; its value is the link text.
constexpr int LinkProperty = QTextFormat::UserProperty + 0x5E20;

struct LinkRange
{
    int start = 0; // in the searched text, or a document position
    int length = 0;
    QString text;

    bool operator==(const LinkRange&) const = default;
};

// The links of one paragraph's text. A link ends at white space or at the
// punctuation that closes a sentence around it.
QList<LinkRange> FindLinks(QStringView text);

// The links of a paragraph, in positions within it: its anchors whose address
// the shell opens (text: the address), then the links of its text outside them.
QList<LinkRange> BlockLinks(const QTextBlock& block);

// The link holding the character at a document position, in document positions.
std::optional<LinkRange> LinkAt(const QTextDocument& document, int position);

// How a link looks: blue and underlined.
QTextCharFormat LinkFormat(const QString& link);
} // namespace LinkOverlay
