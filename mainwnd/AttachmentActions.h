#pragma once

#include <QString>

class CAttachment;
class QWidget;

// Opening and extracting one attachment, from the attachments dialog and from
// the cards alike.
namespace AttachmentActions
{
// The file an attachment opens: its source while it is not stored yet, else
// its stored copy; empty when it has none.
QString FileOf(const CAttachment& attachment);
// A picture opens in the image viewer; any other file with its default
// program. Programs, scripts and desktop entries are refused, as are missing
// files; both are said.
void Open(const CAttachment& attachment, QWidget* parent);
// Asks where to save a copy of the stored file and copies it there; a copy
// that fails is reported. False when nothing was written.
bool Extract(const CAttachment& attachment, QWidget* parent);
} // namespace AttachmentActions
