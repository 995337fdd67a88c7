#pragma once

#include "online/SoapTypes.h"

#include <QByteArray>
#include <QString>

// SOAP 1.1 document/literal messages: the request envelope that goes out and
// the reading of the answer. No network here.
namespace SoapEnvelope
{
inline constexpr const char* kSoapNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// The envelope of one operation: the header element (when given) holds the
// header fields under headerName, the body the operation's element with its
// fields, all in the service's namespace. False when a text holds characters
// that XML cannot carry.
bool WriteRequest(const QString& serviceNamespace, const QString& operation, const SoapFields& body,
                  const QString& headerName, const SoapFields* header, QByteArray& out);

// Reads an answer: the body's element must be operation + "Response" in the
// service's namespace; its child operation + "Result", when present, lands in
// result and hasResult is set. A SOAP fault gives Fault; anything unreadable
// (a DTD included) gives BadResponse.
SoapStatus ReadResponse(const QByteArray& bytes, const QString& serviceNamespace, const QString& operation,
                        SoapNode& result, bool& hasResult);
} // namespace SoapEnvelope
