#pragma once

#include "notesdb/SourceEntry.h"

#include <QSize>

// Character cells of 8 x 16 pixels whatever the font height, installed while
// the object lives.
class FakeSourceCells final : public ISourceCellMeasurer
{
public:
    FakeSourceCells() { CSourceEntry::SetCellMeasurer(this); }
    ~FakeSourceCells() override { CSourceEntry::SetCellMeasurer(nullptr); }
    FakeSourceCells(const FakeSourceCells&) = delete;
    FakeSourceCells& operator=(const FakeSourceCells&) = delete;
    QSize CharCell(int) const override { return QSize(8, 16); }
};
