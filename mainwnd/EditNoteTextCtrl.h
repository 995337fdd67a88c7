#pragma once

#include "mainwnd/NoteEditCtrl.h"
#include "widgets/FontInfo.h"
#include "widgets/PaperPalette.h"

// The note editor's text control: the note control with its text moved in
// from the edges of its frame (the formatting rectangle); the margins show the
// text's background.
class CEditNoteTextCtrl : public CNoteEditCtrl
{
public:
    explicit CEditNoteTextCtrl(QWidget* parent = nullptr) : CNoteEditCtrl(parent)
    {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        SetPaperPalette(*this);
    }

    void SetFormatMargins(int left, int top, int right) { setViewportMargins(left, top, right, 0); }
    QMargins FormatMargins() const { return viewportMargins(); }

    // The note font (the application's "EditTextFont") for text without a
    // format of its own, in points as the control reports sizes (the RTF
    // writer converts alike), and its colour as the default text colour.
    void ApplyNoteFont(const CFontInfo& font)
    {
        QFont noteFont = font.Font();
        if (noteFont.pixelSize() > 0)
            noteFont.setPointSizeF(noteFont.pixelSize() * 0.75);
        setFont(noteFont);
        document()->setDefaultFont(noteFont);
        QPalette colours = palette();
        colours.setColor(QPalette::Text, ColorFromColorref(font.m_crText));
        setPalette(colours);
    }
};
