#include "mainwnd/AppAttachmentStyle.h"

#include "mainwnd/NotesApp.h"
#include "widgets/DibBitmap.h"

#include <QFontMetrics>

namespace
{
const CFontInfo* FontInfoOf(IAttachmentBlockStyle::TitleFont which)
{
    if (!theApp)
        return nullptr;
    return which == IAttachmentBlockStyle::ImageTitle ? &theApp->m_fontImgTitle : &theApp->m_fontAttachTitle;
}
} // namespace

QFont CAppAttachmentStyle::Font(TitleFont which, double scale) const
{
    CFontInfo font;
    if (const CFontInfo* base = FontInfoOf(which))
        font.CopyFrom(*base);
    else
        font.Create(which == ImageTitle ? 16 : 15, 700, QStringLiteral("Arial"), 0);
    font.m_lf.lfHeight = int(font.m_lf.lfHeight * scale);
    font.RecreateFont();
    return font.Font();
}

QColor CAppAttachmentStyle::TextColor(TitleFont which) const
{
    const CFontInfo* font = FontInfoOf(which);
    return font ? ColorFromColorref(font->m_crText) : QColor(Qt::black);
}

QSize CAppAttachmentStyle::MeasureText(const QFont& font, const QString& text) const
{
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QImage CAppAttachmentStyle::Bitmap(int id) const
{
    auto it = m_bitmaps.find(id);
    if (it == m_bitmaps.end())
    {
        CDibBitmap bitmap;
        bitmap.LoadFromResource(id, false);
        it = m_bitmaps.insert(id, bitmap.Image());
    }
    return it.value();
}
