/*
 * Keeps the category levels of a note, reads, writes and compares them, and lays out and paints
 * the panel that shows the assigned ones. Records are found by their level number, not by their
 * place in the list. CalcLayout has to run before Draw, which paints just the rectangles it left
 * behind; SetLayoutTop then moves the panel up or down without measuring text again. Layout and
 * painting each ask CCategoryPanelStyle for the zoom, so a new zoom needs a new CalcLayout.
 */
#include "notesdb/NoteCategories.h"

#include "notesdb/CategoryPanelStyle.h"
#include "notesdb/CategorySkin.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/GdiRectangle.h"
#include "platform/Colorref.h"

#include <QPainter>

#include <algorithm>

namespace
{
// A COLORREF keeps blue in its high byte (0x00BBGGRR), so this is not the red it would be as RGB.
constexpr COLORREF PANEL_COLOR = 0xFF0000; // blue
constexpr int LEVEL_ICON_IDS[4] = {136, 137, 138, 139};
constexpr int EMPTY_LEVEL_ICON_IDS[4] = {141, 142, 143, 144};

QSize IconSize(double zoom)
{
    // The first level's icon sets the size for all four levels; Draw stretches the others to it.
    // The product is cut, not rounded: 17 pixels at zoom 1.5 give 25.
    const QImage icon = CategorySkinBitmap(LEVEL_ICON_IDS[0]);
    if (icon.isNull())
        return QSize(0, 0);
    return QSize(int(icon.width() * zoom), int(icon.height() * zoom));
}

// Cut at the end with "..." until it fits the width.
QString Elided(const QString& text, const QFont& font, int width)
{
    const ICategoryTextMeasurer& m = CCategoryPanelStyle::Measurer();
    if (m.TextWidth(font, text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // Drops one character at a time from the end: "Physics" is tried as "Physic...", then
    // "Physi...". If not even one character fits with the dots, the dots alone are returned, even
    // when they are wider than the width.
    for (qsizetype n = text.size() - 1; n > 0; --n)
    {
        const QString cut = text.left(n) + dots;
        if (m.TextWidth(font, cut) <= width)
            return cut;
    }
    return dots;
}
} // namespace

// Empties the layout along with the levels, so the panel stays hidden until the next CalcLayout.
// Without defaults the list has no records at all, and SetLevel then has nothing to replace.
void CNoteCategories::Reset(bool addDefaults)
{
    m_rcPanel.SetRectEmpty();
    for (CRect& r : m_rcLabels)
        r.SetRectEmpty();
    // Every note starts from the defaults: they share one list until changed.
    static const QList<CCategoryLevel> kDefaults = []
    {
        QList<CCategoryLevel> levels;
        for (int level = 0; level < 4; ++level)
            levels.append(CCategoryLevel(level, UNASSIGNED_NAME, UNASSIGNED_NAME));
        return levels;
    }();
    if (addDefaults)
        m_Levels = kDefaults;
    else
        m_Levels.clear();
}

void CNoteCategories::Write(DatStream* stream) const
{
    if (!stream)
        return;
    // The count goes first because Read takes it to know how many records follow.
    WriteIntField(int(m_Levels.size()), stream);
    for (const CCategoryLevel& l : m_Levels)
        l.Write(stream);
}

void CNoteCategories::Read(DatStream* stream)
{
    Reset(false);
    if (!stream)
        return;
    int count = 0;
    ReadCountField(&count, stream);
    // A note has a few levels: no room to grow is kept for each.
    m_Levels.reserve(std::min(count, 16));
    // Damage is checked before each record, so a broken stream ends the loop early instead of
    // running through the whole count.
    for (int i = 0; i < count && !stream->IsDamaged(); ++i)
    {
        CCategoryLevel level;
        level.Read(stream);
        m_Levels.append(level);
    }
}

// Takes a position in the list, not a level number. The pointer leads into m_Levels, so Reset,
// Read or anything else that changes the list's size or storage makes it invalid.
CCategoryLevel* CNoteCategories::GetLevelAt(int index)
{
    return (index >= 0 && index < m_Levels.size()) ? &m_Levels[index] : nullptr;
}

const CCategoryLevel* CNoteCategories::GetLevelAt(int index) const
{
    return (index >= 0 && index < m_Levels.size()) ? &m_Levels[index] : nullptr;
}

CCategoryLevel* CNoteCategories::FindLevel(int level)
{
    for (CCategoryLevel& l : m_Levels)
        if (l.m_nLevel == level)
            return &l;
    return nullptr;
}

const CCategoryLevel* CNoteCategories::FindLevel(int level) const
{
    return const_cast<CNoteCategories*>(this)->FindLevel(level);
}

// Replaces an existing record only; a level number the list does not hold is ignored, so the
// number of records never grows here.
void CNoteCategories::SetLevel(const CCategoryLevel& record)
{
    if (CCategoryLevel* l = FindLevel(record.m_nLevel))
        *l = record;
}

void CNoteCategories::ResetLevelsAbove(int level)
{
    for (CCategoryLevel& l : m_Levels)
        if (l.m_nLevel > level)
        {
            // The number is put back after the reset, since FindLevel could not find the record
            // without it.
            const int number = l.m_nLevel;
            l.Reset();
            l.m_nLevel = number;
        }
}

int CNoteCategories::GetAssignedLevelCount() const
{
    int count = 0;
    for (const CCategoryLevel& l : m_Levels)
        if (l.IsAssigned())
            ++count;
    return count;
}

// Gives each record the names of the levels before it: with names A, B, C and D, level 0 gets an
// empty path and level 2 gets A, B. Unassigned names go in as well. The paths are copies, so they
// have to be built again after a name changes.
void CNoteCategories::BuildPaths()
{
    for (int level = 0; level < 4; ++level)
    {
        CTextList path;
        for (int above = 0; above < level; ++above)
            if (const CCategoryLevel* l = FindLevel(above))
                path.AddTail(l->m_strName);
        for (CCategoryLevel& l : m_Levels)
            if (l.m_nLevel == level)
                l.m_Path = path;
    }
}

bool CNoteCategories::operator==(const CNoteCategories& o) const
{
    if (m_Levels.size() != o.m_Levels.size())
        return false;
    for (const CCategoryLevel& l : m_Levels)
        if (!o.m_Levels.contains(l))
            return false;
    // The second pass is needed for repeated records: with A, A here and A, B there the sizes
    // agree and the first pass finds everything; only this one notices B.
    for (const CCategoryLevel& l : o.m_Levels)
        if (!m_Levels.contains(l))
            return false;
    return true;
}

// Compares names without their level numbers, so the same names spread differently over the levels
// do not count as a difference.
bool CNoteCategories::NamesDiffer(const CNoteCategories& o) const
{
    if (m_Levels.size() != o.m_Levels.size())
        return true;
    for (const CCategoryLevel& theirs : o.m_Levels)
    {
        bool found = false;
        for (const CCategoryLevel& mine : m_Levels)
            if (mine.m_strName == theirs.m_strName)
            {
                found = true;
                break;
            }
        if (!found)
            return true;
    }
    return false;
}

QString CNoteCategories::LevelName(int level) const
{
    const CCategoryLevel* l = FindLevel(level);
    return l ? l->m_strName : UNASSIGNED_NAME;
}

// The first level that differs decides, and equal paths give false, as a sort needs from a "less
// than". An unassigned level compares by its placeholder name, whose "<" puts it after digits and
// before letters.
bool CNoteCategories::SortsBefore(const CNoteCategories& o) const
{
    for (int level = 0; level < 4; ++level)
    {
        const QByteArray mine = LevelName(level).toLower().toUtf8();
        const QByteArray theirs = o.LevelName(level).toLower().toUtf8();
        if (mine != theirs)
            return mine < theirs;
    }
    return false;
}

bool CNoteCategories::IsLevelAssigned(int level) const
{
    const CCategoryLevel* l = FindLevel(level);
    return l && l->IsAssigned();
}

void CNoteCategories::CalcLayout(int top, int left, int right)
{
    const double zoom = CCategoryPanelStyle::Zoom();
    const QSize icon = IconSize(zoom);
    for (CRect& r : m_rcLabels)
        r.SetRectEmpty();
    int count = 0;
    for (int level = 0; level < 4; ++level)
        if (IsLevelAssigned(level))
            ++count;
    // An empty panel rectangle is the sign for "no panel" that Draw and SetLayoutTop check.
    if (count == 0 || icon.height() <= 0)
    {
        m_rcPanel.SetRectEmpty();
        return;
    }
    m_rcPanel = CRect(left, top, right, top + icon.height() + 8);

    const QFont font = CCategoryPanelStyle::Font(zoom);
    const ICategoryTextMeasurer& measurer = CCategoryPanelStyle::Measurer();
    int x = m_rcPanel.left + 16;
    for (int level = 0; level < 4; ++level)
    {
        if (!IsLevelAssigned(level))
            continue;
        // Room for the icon, the name and a fixed 37 pixels: a 60 pixel name with a 20 pixel icon
        // gives a label of 117. The labels are first set side by side at this width, whether the
        // panel can hold them or not.
        const int width = measurer.TextWidth(font, FindLevel(level)->m_strName) + icon.width() + 37;
        m_rcLabels[level] = CRect(x, m_rcPanel.top + 4, x + width, m_rcPanel.top + 4 + icon.height());
        x += width;
    }
    if (count >= 2)
        FitLabels(count);
}

// Spreads spare room between the labels, or shares the panel out when the
// names do not fit; integer division as the layout has always done.
void CNoteCategories::FitLabels(int count)
{
    // Pointers to the assigned labels in level order, so the changes below land in m_rcLabels
    // itself.
    QList<CRect*> labels;
    for (int level = 0; level < 4; ++level)
        if (IsLevelAssigned(level))
            labels.append(&m_rcLabels[level]);
    const int available = count == 2 ? m_rcPanel.Width() - 34 : m_rcPanel.Width() - 1;
    int sum = 0;
    for (const CRect* r : labels)
        sum += r->Width();
    const int spare = available - sum;

    if (spare > 0)
    {
        // Three labels of 300 pixels together in 400 available leave 100 spare: the step is 50,
        // and the labels move by 0, 50 and 100. Two labels use half the spare room as their step.
        const int step = count == 2 ? spare / 2 : spare / (count - 1);
        for (int i = 1; i < count; ++i)
            labels[i]->OffsetRect(step * i, 0);
        return;
    }

    // Narrow labels keep their width, and what they leave of an equal share goes to the wide ones.
    // With 300 available and widths 200, 110 and 60, the share is 100; the last label leaves 40,
    // so the two wide ones get 120 each.
    int share = available / count;
    QList<bool> wide;
    int freeWidth = 0;
    int wideCount = 0;
    for (const CRect* r : labels)
    {
        wide.append(r->Width() >= share);
        if (wide.back())
            ++wideCount;
        else
            freeWidth += share - r->Width();
    }
    if (wideCount > 0)
        share += freeWidth / wideCount;
    // A label that is narrower than the raised share hands its surplus on. In the example above,
    // 110 is less than 120, so its 10 go to the one wide label left and the share ends at 130:
    // widths 130, 110 and 60 fill the 300.
    for (int i = 0; i < count; ++i)
    {
        if (!wide[i] || labels[i]->Width() >= share)
            continue;
        wide[i] = false;
        --wideCount;
        const int handedOn = share - labels[i]->Width();
        share += wideCount > 0 ? handedOn / wideCount : handedOn;
    }
    int x = labels[0]->left;
    for (CRect* r : labels)
    {
        const int width = std::max(0, std::min(r->Width(), share));
        r->left = x;
        r->right = x + width;
        x = r->right;
    }
    labels.back()->right = std::max(labels.back()->left, m_rcPanel.right - 18); // never inside out
}

void CNoteCategories::SetLayoutTop(int top)
{
    if (m_rcPanel.IsRectEmpty())
        return;
    const int iconHeight = IconSize(CCategoryPanelStyle::Zoom()).height();
    m_rcPanel.top = top;
    m_rcPanel.bottom = top + iconHeight + 8;
    for (int level = 0; level < 4; ++level)
    {
        // A level assigned after the last CalcLayout has no rectangle yet; it is left out until
        // the layout is calculated again.
        if (!IsLevelAssigned(level) || m_rcLabels[level].IsRectNull())
            continue;
        m_rcLabels[level].top = top + 4;
        m_rcLabels[level].bottom = top + 4 + iconHeight;
    }
}

void CNoteCategories::Draw(QPainter& painter) const
{
    if (m_rcPanel.IsRectEmpty())
        return;
    const double zoom = CCategoryPanelStyle::Zoom();
    painter.save();

    // Painted before the bitmaps, so the panel still has its background when one of the three is
    // not loaded.
    DrawGdiRectangle(painter, m_rcPanel, painter.pen(), ColorFromColorref(PANEL_COLOR));

    const QImage leftEnd = CategorySkinBitmap(150);
    const QImage middle = CategorySkinBitmap(149);
    const QImage rightEnd = CategorySkinBitmap(151);
    if (!leftEnd.isNull() && !middle.isNull() && !rightEnd.isNull())
    {
        const int h = m_rcPanel.Height();
        painter.drawImage(QRect(m_rcPanel.left, m_rcPanel.top, leftEnd.width(), h), leftEnd);
        // The ends keep their own width and the middle bitmap is stretched over the rest.
        painter.drawImage(QRect(m_rcPanel.left + leftEnd.width(), m_rcPanel.top,
                                m_rcPanel.Width() - leftEnd.width() - rightEnd.width(), h),
                          middle);
        painter.drawImage(QRect(m_rcPanel.right - rightEnd.width(), m_rcPanel.top, rightEnd.width(), h),
                          rightEnd);
    }

    const QFont font = CCategoryPanelStyle::Font(zoom);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int iconWidth = IconSize(zoom).width();
    // The last label shown may use its full width for text; the ones before it keep 32 pixels free
    // at their right.
    int lastLevel = -1;
    for (int level = 0; level < 4; ++level)
        if (IsLevelAssigned(level) && !m_rcLabels[level].IsRectNull())
            lastLevel = level;
    for (int level = 0; level <= lastLevel; ++level)
    {
        const CRect& label = m_rcLabels[level];
        if (!IsLevelAssigned(level) || label.IsRectNull())
            continue;
        const QImage icon = CategorySkinBitmap(LEVEL_ICON_IDS[level]);
        if (icon.isNull() || CategorySkinBitmap(EMPTY_LEVEL_ICON_IDS[level]).isNull())
            continue;
        painter.drawImage(QRect(label.left, label.top, iconWidth, label.Height()), icon);
        const int textLeft = label.left + iconWidth + 4;
        const int textRight = level == lastLevel ? label.right : label.right - 32;
        // A label squeezed by FitLabels can be too narrow for text; it then shows its icon alone.
        if (textRight <= textLeft)
            continue;
        const QRect textRect(textLeft, label.top, textRight - textLeft, label.Height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         Elided(FindLevel(level)->m_strName, font, textRect.width()));
    }
    painter.restore();
}
