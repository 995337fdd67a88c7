#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;
class QTextDocument;

// The body of a note card: one QTextDocument per note (CNote::m_pCardCtrl)
// that the note-card view lays out, measures and paints itself. It is only
// shown: it takes no focus and no input (the view handles every mouse event
// on the card), and what it shows beyond the note's RTF (links, stand-in
// arrows, list markers) is never written back.
//
// Use:
//   QTextDocument* body = note.m_pCardCtrl;            // created by the view
//   CardBody::Load(*body, shownRtf, theApp->m_dZoom);  // highlighted RTF when not empty, else the body
//   int height = CardBody::LayOut(*body, width);       // width R - L - 85 of the card layout
//   CardBody::Paint(painter, *body, textRect);         // textRect.width() should be that same width
namespace CardBody
{
// Multiplies every "\fs" size of an RTF text by zoom, truncated towards zero.
// A size needs one to six digits right after "\fs" followed by a character
// that is no digit (or the end of the text); 0 and longer digit runs stay.
void ScaleRtfFontSizes(QString& rtf, double zoom);

// Replaces the document's content by the RTF with its font sizes scaled,
// links shown as links and arrows drawable. Heavy: call it when the note's
// text, its search highlight or the zoom changes, not on every paint.
// With hits, every hit of those search terms is coloured as a search colours it.
void Load(QTextDocument& document, const QString& rtf, double zoom, const QStringList& hits = {});

// Lays the document out at width (pixels) and returns the card text's height:
// the text plus one blank line of 8-point Arial (4-point from 8000 characters
// of text on), the space a card leaves under its text.
int LayOut(QTextDocument& document, int width);

// Draws the document laid out by LayOut with its list markers at the top-left
// of target, clipped to target, on whatever background is already there.
void Paint(QPainter& painter, const QTextDocument& document, const QRectF& target,
           const QColor& textColor = Qt::black);
} // namespace CardBody
