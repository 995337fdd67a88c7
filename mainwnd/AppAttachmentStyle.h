#pragma once

#include "notesdb/AttachmentBlockStyle.h"

#include <QHash>

// The attachment block as the program shows it: the application's image-title
// and file-title fonts and the program's bitmaps.
class CAppAttachmentStyle final : public IAttachmentBlockStyle
{
public:
    QFont Font(TitleFont which, double scale) const override;
    QColor TextColor(TitleFont which) const override;
    QSize MeasureText(const QFont& font, const QString& text) const override;
    QImage Bitmap(int id) const override;

private:
    mutable QHash<int, QImage> m_bitmaps;
};
