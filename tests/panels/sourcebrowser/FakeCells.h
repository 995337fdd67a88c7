#pragma once

#include "notesdb/SourceEntry.h"

#include <QSize>

// Character cells of 8 x 16 pixels whatever the font height, installed while
// the object lives.
class FakeCells final : public ISourceCellMeasurer
{
public:
    FakeCells() { CSourceEntry::SetCellMeasurer(this); }
    ~FakeCells() override { CSourceEntry::SetCellMeasurer(nullptr); }
    FakeCells(const FakeCells&) = delete;
    FakeCells& operator=(const FakeCells&) = delete;
    QSize CharCell(int) const override { return QSize(8, 16); }
};
