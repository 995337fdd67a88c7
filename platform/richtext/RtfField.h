#pragma once

#include <QString>
#include <QStringView>

// HYPERLINK fields, the form in which word processors, browsers and document
// converters write links: {\field{\*\fldinst HYPERLINK "address"}{\fldrslt text}}.
namespace RtfField
{
// The address a field instruction links to, with its \l location after a "#";
// empty for any other field and for a link to a place in the same document.
QString HyperlinkAddress(QStringView instruction);

// The instruction of a link to address, its argument quoted as fields quote.
QString HyperlinkInstruction(const QString& address);
} // namespace RtfField
