#pragma once

#include <QString>
#include <utility>
#include <variant>
#include <vector>

// One child element of a request: an xsd:int, an xsd:string (a null string is
// sent as nil) or a structure of further children, in order.
struct SoapField;
using SoapFields = std::vector<SoapField>;
struct SoapField
{
    QString m_strName;
    std::variant<int, QString, SoapFields> m_value;
};

// An element of a response as read: its text, or its child elements in order.
struct SoapNode
{
    bool m_bNil = false;
    QString m_strText;
    std::vector<std::pair<QString, SoapNode>> m_Children;

    // The first child of that local name; null when there is none.
    const SoapNode* Child(const QString& name) const
    {
        for (const auto& [childName, child] : m_Children)
            if (childName == name)
                return &child;
        return nullptr;
    }
    // The text as an xsd:string: null for nil.
    QString String() const { return m_bNil ? QString() : m_strText; }
    // The text as an xsd:int; false when it is none.
    bool Int(int& value) const;
};

// How a call ended, by the stage that failed.
enum class SoapStatus
{
    Ok,
    NotConfigured, // no usable host or namespace: nothing was sent
    BadSetting,    // a namespace holds CR, LF or NUL, which a header cannot carry: nothing was sent
    Unreachable,   // the host did not answer a moment ago: nothing was sent
    WriteFailed,   // the request could not be written
    SendFailed,    // no answer: connection refused or lost, or a redirect
    TimedOut,
    HttpError,       // an answer other than 200, 202 or a fault
    Fault,           // the service answered with a SOAP fault
    BadResponse,     // unreadable, or not the expected response
    TooLarge,        // the answer's body ran past the size cap: reading stopped there
    FramingTooLarge, // its head, chunk lines or trailers ran past their limit: reading stopped there
};
