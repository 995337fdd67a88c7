#pragma once

#include "platform/Codepage.h"
#include "platform/OleDate.h"

#include <QString>

class CNoteText;
class DatStream;

// The one field encoding of every data and hand-off file: fixed-width fields
// back to back. Writers do nothing without a stream; readers give the values
// below without one and zeros or empty text at the end of a file.
constexpr int YES_VALUE = 2112;
constexpr int NULL_INT_FIELD = -21122112;
constexpr double NULL_DOUBLE_FIELD = -21122112.0;
constexpr int STRING_FIELD_LIMIT = 99999;
// The data version written into every file of this version of the program.
constexpr double DATA_VERSION = 1.34;
inline const char* const DATA_VERSION_TEXT = "1.34";

QByteArray FormatIntField(int value);
QByteArray FormatDoubleField(double value);

void WriteIntField(int value, DatStream* stream);
void ReadIntField(int* target, DatStream* stream);
// The count of a list inside a record: a negative one marks the stream
// damaged and reads as 0.
void ReadCountField(int* target, DatStream* stream);
void WriteBoolField(bool value, DatStream* stream);
void ReadBoolField(bool* target, DatStream* stream);
void WriteDoubleField(double value, DatStream* stream);
void ReadDoubleField(double* target, DatStream* stream);
void WriteStringField(const QString& text, DatStream* stream);
// kind, when given, says how the text was decoded.
void ReadStringField(QString* target, DatStream* stream, Codepage::StoredText* kind = nullptr);
// Note texts are kept as compactly as they were stored.
void WriteStringField(const CNoteText& text, DatStream* stream);
void ReadStringField(CNoteText* target, DatStream* stream, Codepage::StoredText* kind = nullptr);
void WriteTimeField(const OleDate& date, DatStream* stream);
void ReadTimeField(OleDate* target, DatStream* stream);

// The date rule of the readers, for texts that come from elsewhere too.
// Leaves target unchanged unless the text holds exactly five '-'.
void ParseTimeText(const QString& text, OleDate* target);
