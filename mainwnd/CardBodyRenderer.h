#pragma once

#include "notesdb/CardBodies.h"

// The card bodies of the note-card view: each visible card's text is one
// parsed QTextDocument (the note's card control, CardBody), laid out at the
// card's text width and painted by the view. Measuring parses into scratch
// documents; large batches are spread over worker threads.
class CCardBodyRenderer final : public ICardBodies
{
public:
    int MeasureTextHeight(int width, const QString& rtf, double zoom) override;
    void MeasureTextHeights(int width, double zoom, const QList<QString>& rtfs, QList<int>& heights) override;
    void StreamIn(CNote& note, const CNoteText& rtf, double zoom, int width) override;
    bool MeasuresCardControls() const override { return true; }
    int LoadedHeight(const CNote& note) const override;
    void Paint(QPainter& painter, const CNote& note, const CRect& textRect,
               const QColor& background) override;

    // Batches smaller than this are measured on the calling thread.
    static constexpr int kParallelBatch = 64;
    // Measures the texts with up to threads threads, the calling one included.
    static void MeasureInParallel(int width, double zoom, const QList<QString>& rtfs, QList<int>& heights,
                                  int threads);
};
