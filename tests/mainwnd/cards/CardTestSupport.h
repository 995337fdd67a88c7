#pragma once

#include "notesdb/CardBodies.h"
#include "notesdb/CategoryPanelStyle.h"
#include "notesdb/CategorySkin.h"
#include "notesdb/Note.h"
#include "notesdb/NoteCardTypes.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

// Card text with fixed metrics: every text measures `height` pixels, whatever
// its width; StreamIn gives the note an empty document; Paint fills the text
// rectangle with the background it is given.
class FakeCardBodies final : public ICardBodies
{
public:
    int MeasureTextHeight(int width, const QString& rtf, double zoom) override
    {
        ++measured;
        lastWidth = width;
        lastZoom = zoom;
        lastRtf = rtf;
        return height;
    }
    void StreamIn(CNote& note, const CNoteText&, double, int) override
    {
        ++streamed;
        if (!note.m_pCardCtrl)
            note.m_pCardCtrl = new QTextDocument;
    }
    void Paint(QPainter& painter, const CNote&, const CRect& textRect, const QColor& background) override
    {
        painter.fillRect(textRect.ToQRect(), background);
    }

    int height = 100;
    int measured = 0;
    int streamed = 0;
    int lastWidth = -1;
    double lastZoom = 0.0;
    QString lastRtf;
};

// Category panel text measured as 7 pixels a character, level icons 20 x 16.
class FixedCategoryMetrics final : public ICategoryTextMeasurer
{
public:
    FixedCategoryMetrics()
    {
        CCategoryPanelStyle::SetMeasurer(this);
        CCategoryPanelStyle::SetZoom(1.0);
        SetCategorySkinProvider(
            [](int id)
            {
                if ((id >= 136 && id <= 139) || (id >= 141 && id <= 144))
                {
                    QImage icon(20, 16, QImage::Format_ARGB32_Premultiplied);
                    icon.fill(Qt::green);
                    return icon;
                }
                return QImage();
            });
    }
    ~FixedCategoryMetrics() override
    {
        CCategoryPanelStyle::SetMeasurer(nullptr);
        SetCategorySkinProvider({});
    }
    int TextWidth(const QFont&, const QString& text) const override { return 7 * int(text.size()); }
};

inline QImage SolidImage(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Distinct colours for the skin bitmaps so that the drawing can be told apart:
// corners 10 x 12 (normal red, hover green, selected blue), new-card marker
// corners 6 x 6 magenta, divider 3 + 4 + 3 wide and 6 high.
inline CardSkin TestSkin()
{
    return CardSkin::FromBitmaps(
        [](int id) -> QImage
        {
            switch (id)
            {
            case 188:
            case 190:
            case 192:
            case 194:
                return SolidImage(10, 12, Qt::red);
            case 322:
            case 323:
            case 320:
            case 321:
                return SolidImage(10, 12, Qt::green);
            case 189:
            case 191:
            case 193:
            case 195:
                return SolidImage(10, 12, Qt::blue);
            case 204:
            case 205:
            case 206:
            case 207:
                return SolidImage(6, 6, Qt::magenta);
            case 146:
                return SolidImage(4, 6, Qt::gray);
            case 147:
            case 148:
                return SolidImage(3, 6, Qt::darkGray);
            default:
                return QImage();
            }
        });
}

inline CNote TextNote(int id, const QString& plain = QStringLiteral("text"))
{
    CNote note;
    note.m_nId = id;
    note.m_strPlainText = plain;
    note.m_strRtf = QStringLiteral("{\\rtf1\\ansi\\fs20 %1\\par}").arg(plain);
    note.m_Categories.Reset(true);
    note.m_Source.m_nId = -1;
    return note;
}

inline void AssignCategories(CNote& note, const QStringList& names)
{
    QString parent;
    for (int level = 0; level < names.size(); ++level)
    {
        note.m_Categories.SetLevel(CCategoryLevel(level, names[level], parent));
        parent = names[level];
    }
}
