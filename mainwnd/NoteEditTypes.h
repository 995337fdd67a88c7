#pragma once

#include "platform/Colorref.h"

#include <QString>
#include <Qt>

// A selection's character format as the note editor reads and writes it. The
// mask says which properties hold over the whole selection (a mixed selection
// clears the bit); the values are those of its first character.
struct CNoteCharFormat
{
    static constexpr unsigned CFM_BOLD = 0x00000001;
    static constexpr unsigned CFM_ITALIC = 0x00000002;
    static constexpr unsigned CFM_UNDERLINE = 0x00000004;
    static constexpr unsigned CFM_BACKCOLOR = 0x04000000;
    static constexpr unsigned CFM_FACE = 0x20000000;
    static constexpr unsigned CFM_COLOR = 0x40000000;
    static constexpr unsigned CFM_SIZE = 0x80000000;
    // The properties the editor's format setters read and ResetFormatAtEnd carries.
    static constexpr unsigned kEditMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_FACE | CFM_SIZE;

    unsigned mask = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString face;
    int heightTwips = 0; // points x 20
    bool autoColor = true;
    COLORREF textColor = 0;
    bool autoBackColor = true; // no highlight
    COLORREF backColor = 0xFFFFFF;
};

// The paragraph format of the paragraph holding the selection start.
struct CNoteParaFormat
{
    int numbering = 0;      // an RtfBlockProps::ListStyleValue: 0 none, 1 bullet, 2-6 numbered
    int numberingStart = 1; // the paragraph's own start number
    int startIndent = 0;    // twips, NoteLists::StartIndent
    Qt::Alignment alignment = Qt::AlignLeft; // AlignLeft, AlignHCenter or AlignRight
};
