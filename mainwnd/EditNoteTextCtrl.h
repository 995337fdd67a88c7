#pragma once

#include "mainwnd/NoteEditCtrl.h"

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
    }

    void SetFormatMargins(int left, int top, int right) { setViewportMargins(left, top, right, 0); }
    QMargins FormatMargins() const { return viewportMargins(); }
};
