/*
 * Checks the writing and reading of SOAP envelopes on plain byte strings, with no server involved.
 * WriteRequest turns an ordered list of fields, and optionally a header, into bytes, or returns
 * false if a text cannot be carried in XML. ReadResponse goes the other way: it takes the bytes,
 * the namespace and the operation, and yields a status, a flag for whether a result was there, and
 * a SoapNode. The node is then read through Child, String and Int, with null strings and nil
 * elements standing for each other in both directions.
 */
#include "online/SoapEnvelope.h"

#include <gtest/gtest.h>

namespace
{
// The requests declare this namespace, and the reader accepts a response in this one alone.
const QString kNs = QStringLiteral("https://services.example/webservices/");

// Wraps a body as a server would. It declares the prefixes soap and xsi, so bodies may use
// soap:Fault and xsi:nil without declaring them. The body goes in unescaped, which lets a case
// pass in broken XML.
QByteArray Envelope(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}
} // namespace

TEST(SoapEnvelope, ActionLogEntryCarriesTheHeaderAndItsFieldsInOrder)
{
    // The ampersand shows that header values are escaped like those in the body.
    const SoapFields header = {{"Username", QString("user")}, {"Password", QString("p&ss")}};
    QByteArray out;
    ASSERT_TRUE(SoapEnvelope::WriteRequest(kNs, "AddActionLogEntry",
                                           {{"ApplicationName", QString("Tallowin")},
                                            {"ActionName", QString("EMAIL")},
                                            {"AdditionalDetails", QString("a<b>@c.de")}},
                                           "AuthHeader", &header, out));
    // Compares the whole output, so field order, namespace declarations and the final line break
    // are all fixed here. A change that leaves the XML equivalent still fails this test.
    EXPECT_EQ(out.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
              "<soap:Header><AuthHeader xmlns=\"https://services.example/webservices/\">"
              "<Username>user</Username><Password>p&amp;ss</Password></AuthHeader></soap:Header>"
              "<soap:Body><AddActionLogEntry xmlns=\"https://services.example/webservices/\">"
              "<ApplicationName>Tallowin</ApplicationName><ActionName>EMAIL</ActionName>"
              "<AdditionalDetails>a&lt;b&gt;@c.de</AdditionalDetails></AddActionLogEntry></soap:Body>"
              "</soap:Envelope>\n");
}

TEST(SoapEnvelope, OperationsWithoutHeaderOrChildrenAndNestedStructures)
{
    QByteArray out;
    // The header name is passed, but the null pointer for its fields decides: no soap:Header
    // element is written at all.
    ASSERT_TRUE(SoapEnvelope::WriteRequest(kNs, "GetServerTime", {}, "AuthHeader", nullptr, out));
    EXPECT_FALSE(out.contains("Header"));
    EXPECT_TRUE(out.contains("<soap:Body><GetServerTime xmlns=\"https://services.example/webservices/\"/>"
                             "</soap:Body>"));

    // A field can hold a number, a string or another list of fields. This list goes in as the
    // value of oInfo below and must come out nested, in the same order.
    const SoapFields info = {{"iDatabaseID", -7},
                             {"strType", QString("")},
                             {"strGUID", QString()},
                             {"strSendDT", QString("2006-03-15")},
                             {"strEmail", QString("x@y.z")},
                             {"strMessage", QString("line 1\nline 2")}};
    ASSERT_TRUE(SoapEnvelope::WriteRequest(kNs, "InsertUpdateNotification", {{"oInfo", info}}, "AuthHeader",
                                           nullptr, out));
    // A null string is nil, an empty one an empty element.
    EXPECT_TRUE(
        out.contains("<InsertUpdateNotification xmlns=\"https://services.example/webservices/\"><oInfo>"
                     "<iDatabaseID>-7</iDatabaseID><strType></strType><strGUID xsi:nil=\"1\"/>"
                     "<strSendDT>2006-03-15</strSendDT><strEmail>x@y.z</strEmail>"
                     "<strMessage>line 1\nline 2</strMessage></oInfo></InsertUpdateNotification>"))
        << out.toStdString();
}

TEST(SoapEnvelope, TextThatXmlCannotCarryIsRefused)
{
    QByteArray out;
    // XML 1.0 allows none of these: a control character, half of a surrogate pair and the
    // noncharacter 0xFFFF. Refusing here keeps a request from going out that no parser would
    // accept.
    for (const QString& text : {QString("bell\x07"), QString(QChar(0xD800)), QString(QChar(0xFFFF))})
        EXPECT_FALSE(SoapEnvelope::WriteRequest(kNs, "SendTestTextMsg", {{"strEmail", text}}, "AuthHeader",
                                                nullptr, out));
    // A character outside the basic plane travels as it is.
    EXPECT_TRUE(SoapEnvelope::WriteRequest(kNs, "SendTestTextMsg",
                                           {{"strEmail", QString::fromUtf8("\xF0\x9F\x93\x9D")}},
                                           "AuthHeader", nullptr, out));
}

// Elements are matched by namespace and local name, so the prefix does not matter, and the result
// must be a direct child of the response. A response with the wrong name or namespace is
// BadResponse. A result in the wrong namespace counts as absent, and the status stays Ok.
TEST(SoapEnvelope, ReadingAnswers)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        SoapStatus status;
        // Kept apart from the status because an answer without a result element is still Ok.
        bool hasResult;
        QString text;
    };
    const QByteArray ns = kNs.toUtf8();
    // Two rows depend on lengths. The XML declaration that Envelope writes is 38 bytes long, and
    // mid(38) removes it because a second one after the document type would be an error by itself
    // and hide what the row tests. Envelope puts 173 bytes before the body, so left(200) keeps 27
    // of it and ends inside the start tag of the response.
    const Case cases[] = {
        {"result text",
         Envelope("<CheckForUpdateResponse xmlns=\"" + ns + "\"><CheckForUpdateResult>1.35" +
                  "</CheckForUpdateResult></CheckForUpdateResponse>"),
         SoapStatus::Ok, true, "1.35"},
        {"no result element", Envelope("<CheckForUpdateResponse xmlns=\"" + ns + "\"/>"), SoapStatus::Ok,
         false, ""},
        {"other elements besides the result are skipped",
         Envelope("<CheckForUpdateResponse xmlns=\"" + ns + "\"><Extra><CheckForUpdateResult>no" +
                  "</CheckForUpdateResult></Extra><CheckForUpdateResult>yes</CheckForUpdateResult>" +
                  "</CheckForUpdateResponse>"),
         SoapStatus::Ok, true, "yes"},
        {"prefixed response",
         Envelope("<r:CheckForUpdateResponse xmlns:r=\"" + ns + "\"><r:CheckForUpdateResult>" +
                  "2</r:CheckForUpdateResult></r:CheckForUpdateResponse>"),
         SoapStatus::Ok, true, "2"},
        {"fault", Envelope("<soap:Fault><faultcode>soap:Server</faultcode></soap:Fault>"), SoapStatus::Fault,
         false, ""},
        {"response in another namespace",
         Envelope("<CheckForUpdateResponse xmlns=\"urn:other\"><CheckForUpdateResult>1</CheckForUpdateResult>"
                  "</CheckForUpdateResponse>"),
         SoapStatus::BadResponse, false, ""},
        {"result in another namespace",
         Envelope("<CheckForUpdateResponse xmlns=\"" + ns + "\"><CheckForUpdateResult xmlns=\"urn:other\">1" +
                  "</CheckForUpdateResult></CheckForUpdateResponse>"),
         SoapStatus::Ok, false, ""},
        {"another operation's response", Envelope("<GetServerTimeResponse xmlns=\"" + ns + "\"/>"),
         SoapStatus::BadResponse, false, ""},
        {"empty body", Envelope(""), SoapStatus::BadResponse, false, ""},
        {"SOAP 1.2 envelope",
         "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><CheckForUpdateResponse "
         "xmlns=\"" +
             ns + "\"/></e:Body></e:Envelope>",
         SoapStatus::BadResponse, false, ""},
        {"document type with entities",
         "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>" +
             Envelope("<CheckForUpdateResponse xmlns=\"" + ns + "\"><CheckForUpdateResult>&b;" +
                      "</CheckForUpdateResult></CheckForUpdateResponse>")
                 .mid(38),
         SoapStatus::BadResponse, false, ""},
        {"cut short",
         Envelope("<CheckForUpdateResponse xmlns=\"" + ns + "\"><CheckForUpdateResult>1").left(200),
         SoapStatus::BadResponse, false, ""},
        {"garbage after the envelope", Envelope("<CheckForUpdateResponse xmlns=\"" + ns + "\"/>") + "<more/>",
         SoapStatus::BadResponse, false, ""},
        {"not XML", "Service Unavailable", SoapStatus::BadResponse, false, ""},
        {"empty answer", "", SoapStatus::BadResponse, false, ""},
    };
    for (const Case& c : cases)
    {
        SoapNode result;
        // Starts as true, so the rows that expect false prove that ReadResponse sets the flag,
        // also when it fails.
        bool hasResult = true;
        EXPECT_EQ(SoapEnvelope::ReadResponse(c.bytes, kNs, "CheckForUpdate", result, hasResult), c.status)
            << c.what;
        EXPECT_EQ(hasResult, c.hasResult) << c.what;
        // Rows without a result expect empty text, so nothing read from a refused answer may end
        // up in the node.
        EXPECT_EQ(result.String(), c.text) << c.what;
    }
}

TEST(SoapEnvelope, StructuresNilAndIntegers)
{
    const QByteArray ns = kNs.toUtf8();
    SoapNode result;
    bool hasResult = false;
    // Stops the test on failure, since the checks that follow need a filled node.
    ASSERT_EQ(
        SoapEnvelope::ReadResponse(
            Envelope("<InitiateNotificationCheckResponse xmlns=\"" + ns +
                     "\"><InitiateNotificationCheckResult>" +
                     "<iSuccess> 12 </iSuccess><strStartDT xsi:nil=\"true\"/><strEndDT>end &amp; more" +
                     "</strEndDT></InitiateNotificationCheckResult></InitiateNotificationCheckResponse>"),
            kNs, "InitiateNotificationCheck", result, hasResult),
        SoapStatus::Ok);
    ASSERT_TRUE(hasResult);
    int n = 0;
    // Child returns a null pointer for a name that is not there, as the check for "missing" below
    // shows, so a caller has to test it before use.
    ASSERT_NE(result.Child("iSuccess"), nullptr);
    // The blanks around 12 in the answer do not keep it from being read as a number.
    EXPECT_TRUE(result.Child("iSuccess")->Int(n));
    EXPECT_EQ(n, 12);
    // A nil element gives a null string, not just an empty one, which mirrors how the writer turns
    // null strings into nil.
    EXPECT_TRUE(result.Child("strStartDT")->String().isNull());
    EXPECT_EQ(result.Child("strEndDT")->String(), "end & more");
    EXPECT_EQ(result.Child("missing"), nullptr);

    // Nothing, a fraction, one more than the largest int (2147483647), digits with letters after
    // them, and hexadecimal. The whole text has to be a decimal number that fits.
    for (const char* bad : {"", "1.5", "2147483648", "12abc", "0x10"})
    {
        SoapNode node;
        node.m_strText = bad;
        // A marker value: on failure Int must leave the caller's variable as it was.
        n = 99;
        EXPECT_FALSE(node.Int(n)) << bad;
        EXPECT_EQ(n, 99);
    }
    SoapNode negative;
    // The smallest int, the lower edge that must still be accepted.
    negative.m_strText = "-2147483648";
    EXPECT_TRUE(negative.Int(n));
    EXPECT_EQ(n, INT_MIN);
}
