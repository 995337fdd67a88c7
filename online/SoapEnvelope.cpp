/*
 * Turns an operation and its fields into a SOAP request, and the bytes of an answer into a tree of
 * SoapNode. WriteRequest streams the envelope through the recursive WriteFields; ReadResponse
 * walks the answer once and hands the body to ReadBody, which hands the result element to
 * ReadNode. The reader is a forward-only cursor, so the callers' loops depend on where each helper
 * leaves it: ReadNode at the end of its own element, ReadBody one level short of the body's end.
 * Outputs may be partly filled on failure, so the returned value decides whether they count.
 */
#include "online/SoapEnvelope.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool SoapNode::Int(int& value) const
{
    // A nil element has no number, whatever text it carries. On false, value keeps what the caller
    // put there.
    if (m_bNil)
        return false;
    bool ok = false;
    // " 42 " gives 42; an empty text, "4x" or 2147483648 (one past the int range) fails.
    const int n = m_strText.trimmed().toInt(&ok, 10);
    if (ok)
        value = n;
    return ok;
}

namespace SoapEnvelope
{
namespace
{
const QString kSoap = QString::fromLatin1(kSoapNamespace);
const QString kXsi = QString::fromLatin1(kXsiNamespace);

// XML 1.0 carries no control characters besides tab and the line ends, no
// lone surrogates and neither U+FFFE nor U+FFFF.
bool IsXmlText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c))
        {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            // Steps over the low half of the pair, which the next pass would otherwise refuse as a
            // lone surrogate.
            ++i;
        }
        else if (QChar::isLowSurrogate(c))
            return false;
    }
    return true;
}

// Fields inherit the service's namespace as the default one of their operation
// or header element, so they are written unqualified.
bool WriteFields(QXmlStreamWriter& w, const SoapFields& fields)
{
    for (const SoapField& field : fields)
    {
        if (const int* number = std::get_if<int>(&field.m_value))
            w.writeTextElement(field.m_strName, QString::number(*number));
        else if (const QString* text = std::get_if<QString>(&field.m_value))
        {
            // Null and empty differ on the wire: null becomes an element with xsi:nil="1", an
            // empty string an element without that attribute.
            if (text->isNull())
            {
                w.writeEmptyElement(field.m_strName);
                // An attribute can follow writeEmptyElement only until the next item is written.
                w.writeAttribute(kXsi, QStringLiteral("nil"), QStringLiteral("1"));
            }
            else if (!IsXmlText(*text))
                return false;
            else
                w.writeTextElement(field.m_strName, *text);
        }
        else
        {
            w.writeStartElement(field.m_strName);
            if (!WriteFields(w, std::get<SoapFields>(field.m_value)))
                return false;
            w.writeEndElement();
        }
    }
    return true;
}

// The next start element among the current element's children; false at its end.
bool NextChild(QXmlStreamReader& r)
{
    // Also false on a parse error, so loops over children end on malformed input; ReadResponse
    // looks for the error at the end.
    return r.readNextStartElement();
}

bool Is(const QXmlStreamReader& r, const QString& ns, const QString& name)
{
    // Compares the namespace itself, so the answer may use whatever prefix it likes.
    return r.namespaceUri() == ns && r.name() == name;
}

// Structures nest one level in these contracts; deeper content is skipped.
constexpr int kMaxDepth = 4;

void ReadNode(QXmlStreamReader& r, const QString& ns, SoapNode& node, int depth)
{
    // Attributes belong to the current token, so they are read before readNext() moves on.
    const QStringView nil = r.attributes().value(kXsi, QStringLiteral("nil"));
    node.m_bNil = nil == QLatin1String("true") || nil == QLatin1String("1");
    while (!r.atEnd())
    {
        switch (r.readNext())
        {
        case QXmlStreamReader::Characters:
            // Text can arrive in several pieces, for example around a comment or a child element,
            // hence the appending.
            node.m_strText += r.text();
            break;
        case QXmlStreamReader::StartElement:
            // The result element is depth 1, so nodes are kept down to depth 4 and the children of
            // a depth 4 node are skipped.
            if (depth < kMaxDepth && r.namespaceUri() == ns)
            {
                node.m_Children.emplace_back(r.name().toString(), SoapNode());
                // The reference to the new child holds during the recursion, which adds to that
                // child's own list and not to this one.
                ReadNode(r, ns, node.m_Children.back().second, depth + 1);
            }
            else
                r.skipCurrentElement();
            break;
        case QXmlStreamReader::EndElement:
            // Children have been consumed whole by then, so this end tag is the node's own.
            return;
        default:
            break;
        }
    }
}

SoapStatus ReadBody(QXmlStreamReader& r, const QString& ns, const QString& operation, SoapNode& result,
                    bool& hasResult)
{
    if (!NextChild(r))
        return SoapStatus::BadResponse;
    if (Is(r, kSoap, QStringLiteral("Fault")))
    {
        r.skipCurrentElement();
        return SoapStatus::Fault;
    }
    if (!Is(r, ns, operation + QLatin1String("Response")))
        return SoapStatus::BadResponse;
    // For the operation "CheckForUpdate" the wrapper is "CheckForUpdateResponse" and the result
    // "CheckForUpdateResult".
    const QString resultName = operation + QLatin1String("Result");
    while (NextChild(r))
    {
        // The first result counts; a repeated one is skipped, as ReadNode would append it to the
        // same node.
        if (!hasResult && Is(r, ns, resultName))
        {
            hasResult = true;
            ReadNode(r, ns, result, 1);
        }
        else
            r.skipCurrentElement();
    }
    // A response without a result element is still Ok, and hasResult stays false.
    return SoapStatus::Ok;
}
} // namespace

bool WriteRequest(const QString& serviceNamespace, const QString& operation, const SoapFields& body,
                  const QString& headerName, const SoapFields* header, QByteArray& out)
{
    out.clear();
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Namespaces written before the first element are declared on it, so the whole envelope can
    // use these prefixes.
    w.writeNamespace(kSoap, QStringLiteral("soap"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(QString::fromLatin1(kXsdNamespace), QStringLiteral("xsd"));
    w.writeStartElement(kSoap, QStringLiteral("Envelope"));
    if (header)
    {
        w.writeStartElement(kSoap, QStringLiteral("Header"));
        w.writeStartElement(headerName);
        // Written as a plain attribute, this makes the service's namespace the default for the
        // unprefixed names inside.
        w.writeAttribute(QStringLiteral("xmlns"), serviceNamespace);
        if (!WriteFields(w, *header))
            return false;
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeStartElement(kSoap, QStringLiteral("Body"));
    w.writeStartElement(operation);
    w.writeAttribute(QStringLiteral("xmlns"), serviceNamespace);
    if (!WriteFields(w, body))
        return false;
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return !w.hasError();
}

SoapStatus ReadResponse(const QByteArray& bytes, const QString& serviceNamespace, const QString& operation,
                        SoapNode& result, bool& hasResult)
{
    result = SoapNode();
    hasResult = false;
    QXmlStreamReader r(bytes);
    // The prolog: a document type declaration is refused outright, so no
    // entity of the answer's own making is ever expanded.
    while (!r.atEnd() && r.readNext() != QXmlStreamReader::StartElement)
        if (r.tokenType() == QXmlStreamReader::DTD)
            return SoapStatus::BadResponse;
    if (r.tokenType() != QXmlStreamReader::StartElement || !Is(r, kSoap, QStringLiteral("Envelope")))
        return SoapStatus::BadResponse;

    // Stands when the envelope has no body at all.
    SoapStatus status = SoapStatus::BadResponse;
    bool sawBody = false;
    while (NextChild(r))
    {
        if (!sawBody && Is(r, kSoap, QStringLiteral("Body")))
        {
            sawBody = true;
            status = ReadBody(r, serviceNamespace, operation, result, hasResult);
            if (status == SoapStatus::BadResponse)
                return status;
            // ReadBody stopped at the end of the response or fault element; this moves on to the
            // end of the body, so that the loop goes on among the envelope's children.
            r.skipCurrentElement();
        }
        else
            r.skipCurrentElement();
    }
    // The whole answer must be well-formed, trailing content included.
    while (!r.atEnd())
        r.readNext();
    // An error found late overrides even Ok or Fault, though result may already be filled.
    return r.hasError() ? SoapStatus::BadResponse : status;
}
} // namespace SoapEnvelope
