/*
 * Keeps the files attached to a note in order, moves them into the attachment store, and lays out,
 * draws and hit-tests their block on the card. A new attachment brings a source path; StoreFiles
 * swaps it for a stored name and returns what UndoStore needs to turn that back. Files of removed
 * records can wait in m_DeleteQueue until DeleteQueuedFiles runs. Layout has to run before Draw
 * and HitTest: it sets the title fonts and each record's rectangles, where an empty one means a
 * part that is not shown. File icons come first, pictures below them.
 */
#include "notesdb/AttachmentList.h"

#include "notesdb/AttachmentBlockStyle.h"
#include "notesdb/AttachmentStore.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/PictureCache.h"
#include "platform/AppPaths.h"
#include "platform/PictureDrawing.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace
{
// Bitmaps of the picture buttons: zoom in and out, shift left and right (a
// picture wider than the card, else the inactive pair), restore.
constexpr int kZoomIn = 318;
constexpr int kZoomOut = 319;
constexpr int kShiftLeft = 324;
constexpr int kShiftRight = 325;
// The inactive pair is numbered the other way round: left is 328, right is 327.
constexpr int kShiftLeftOff = 328;
constexpr int kShiftRightOff = 327;
constexpr int kRestore = 326;

// A GDI rectangle outline: the pen runs along the pixels just inside the
// exclusive right and bottom edges.
QRect OutlineOf(const CRect& r)
{
    // An edge of 45 pixels gives 44 here, because drawRect's outline reaches one pixel further
    // than the width it is given.
    return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

// A title wider than its rectangle runs over the edges instead of being cut.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;

// Takes away the places of the last layout. A rectangle added to CAttachment must join this list
// and the one in OffsetLayout, or it would keep an old place.
void ClearLayout(CAttachment& a)
{
    for (CRect* r : {&a.m_rcTitle, &a.m_rcIcon, &a.m_rcVisiblePicture, &a.m_rcZoomIn, &a.m_rcZoomOut,
                     &a.m_rcShiftLeft, &a.m_rcShiftRight, &a.m_rcRestore})
        r->SetRectEmpty();
}
} // namespace

// The title fonts are not copied, so the copy needs a Layout of its own before it is drawn.
CAttachmentList& CAttachmentList::operator=(const CAttachmentList& other)
{
    // Assigning a list to itself would otherwise empty it in Clear before the copy.
    if (this != &other)
    {
        Clear();
        m_DeleteQueue = other.m_DeleteQueue;
        m_Items = other.m_Items;
    }
    return *this;
}

// Forgets the queued deletions as well, without carrying them out: those files stay on disk.
void CAttachmentList::Clear()
{
    m_Items.clear();
    m_DeleteQueue.RemoveAll();
}

// Gives the first record with the number. The pointer holds only until records are added, removed
// or moved.
CAttachment* CAttachmentList::FindByNumber(int number)
{
    for (CAttachment& a : m_Items)
        if (a.m_nListNumber == number)
            return &a;
    return nullptr;
}

// Numbers run from 1 in list order. Adding, removing and moving leave the numbers alone, so this
// has to follow when they are to match the order again.
void CAttachmentList::Renumber()
{
    for (int i = 0; i < m_Items.size(); ++i)
        m_Items[i].m_nListNumber = i + 1;
}

// Starting from 0, an empty list and one whose records still carry -1 both give 0.
int CAttachmentList::GetMaxNumber() const
{
    int highest = 0;
    for (const CAttachment& a : m_Items)
        highest = std::max(highest, a.m_nListNumber);
    return highest;
}

// Goes by type and flag alone. An image flagged as shown is left out here even when its picture
// cannot be read and the layout lists it as a file.
int CAttachmentList::CountListed(bool includeShownImages) const
{
    int count = 0;
    for (const CAttachment& a : m_Items)
        if (HasKnownType(a) &&
            (includeShownImages || !(a.GetType() == CAttachment::TypeImage && a.m_bShowAsImage)))
            ++count;
    return count;
}

// Both names must match for a duplicate: two files not stored yet share an empty stored name, and
// two stored ones can share an empty source path. The list number is left as it came.
bool CAttachmentList::AddAttachment(const CAttachment& a)
{
    for (const CAttachment& present : m_Items)
        if (present.m_strStoredFileName == a.m_strStoredFileName &&
            present.m_strSourcePath == a.m_strSourcePath)
            return false;
    m_Items.append(a);
    return true;
}

void CAttachmentList::RemoveAttachment(int number, bool queueStoredFile)
{
    for (qsizetype i = 0; i < m_Items.size(); ++i)
    {
        if (m_Items[i].m_nListNumber != number)
            continue;
        // The file is only queued, so it is still there until DeleteQueuedFiles runs. A record
        // that was never stored has no file to queue.
        if (queueStoredFile && !m_Items[i].IsNotStored())
        {
            const QString path = m_Items[i].GetStoredFilePath();
            if (!path.isEmpty())
                m_DeleteQueue.AddTail(path);
        }
        m_Items.removeAt(i);
        return;
    }
}

// The number travels with its record: with 1, 2, 3 in the list, MoveUp(3) leaves 1, 3, 2 until
// Renumber. The loop starts at the second record because the first cannot go higher.
void CAttachmentList::MoveUp(int number)
{
    for (qsizetype i = 1; i < m_Items.size(); ++i)
        if (m_Items[i].m_nListNumber == number)
        {
            // Only the first record with the number moves.
            for (qsizetype j = 0; j < i; ++j)
                if (m_Items[j].m_nListNumber == number)
                    return;
            m_Items.swapItemsAt(i, i - 1);
            return;
        }
}

void CAttachmentList::MoveDown(int number)
{
    for (qsizetype i = 0; i < m_Items.size(); ++i)
        if (m_Items[i].m_nListNumber == number)
        {
            if (i + 1 < m_Items.size())
                m_Items.swapItemsAt(i, i + 1);
            // Without this return the loop would meet the moved record again at i + 1 and carry it
            // on to the end.
            return;
        }
}

// The count goes first, as Read expects it. List numbers, source paths and the delete queue are
// not written.
void CAttachmentList::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteIntField(int(m_Items.size()), stream);
    for (const CAttachment& a : m_Items)
        a.Write(stream);
}

void CAttachmentList::Read(DatStream* stream, double version)
{
    Clear();
    if (!stream)
        return;
    int count = 0;
    ReadCountField(&count, stream);
    // A damaged stream ends the loop whatever the count says; the record being read when the
    // damage showed is still kept.
    for (int i = 0; i < count && !stream->IsDamaged(); ++i)
    {
        CAttachment a;
        a.Read(stream, version);
        m_Items.append(a);
    }
}

// ---- the attachment store ----

QString CAttachmentList::StoreFolder()
{
    return AppPaths::GetFullPath(QStringLiteral("Data Files/Images/"));
}

int CAttachmentList::GetHighestStoredNumber(const QString& folder)
{
    return CAttachmentStore::GetHighestStoredNumber(folder);
}

// Stores each record that has a source path and no stored name, all or nothing: the first failure
// undoes the copies made so far and returns the file with the reason.
CAttachmentList::StoreResult CAttachmentList::StoreFiles(const QString& folder, CStoreRecord* record)
{
    CAttachmentStore store(folder);
    store.SetRecord(record);
    StoreResult result;
    for (int i = 0; i < m_Items.size(); ++i)
    {
        CAttachment& a = m_Items[i];
        if (!a.IsNotStored() || a.m_strSourcePath.isEmpty())
            continue;
        CAttachmentStore::Result stored;
        bool asBitmap = false;
        // Opened once, and only as a regular file: what took the file's place
        // since it was attached (a FIFO, a device) is refused, never waited on.
        QFile source;
        if (CAttachmentStore::OpenRegularFile(a.m_strSourcePath, source, stored.error))
        {
            // Images are decoded and stored as bitmaps. Decoding moves the file position, hence
            // the seek to the start before a plain copy.
            if (a.GetType() == CAttachment::TypeImage)
            {
                QImageReader reader(&source);
                // By content: a ".dib" file is a bitmap file, which the handler
                // Qt names "dib" does not read.
                reader.setDecideFormatFromContent(true);
                // Turns the picture as its orientation tag says, since only the pixels are handed
                // to the store.
                reader.setAutoTransform(true);
                const QImage picture = reader.read();
                // This says that the picture was decoded, not that it was stored: if StoreBitmap
                // then fails, no plain copy is tried and the failure counts.
                asBitmap = !picture.isNull();
                if (asBitmap)
                    stored = store.StoreBitmap(picture);
            }
            // A picture that does not decode is kept as it is and shown as a file.
            if (!asBitmap && source.seek(0))
                stored = store.StoreCopy(source, CAttachmentStore::ExtensionOf(a.m_strSourcePath));
            else if (!asBitmap)
                stored.error = source.errorString();
        }
        if (!stored.Ok())
        {
            result.failedFile = a.m_strSourcePath;
            result.error = stored.error;
            UndoStore(result, folder);
            // Emptied after the undo, so a caller that gets a failure finds nothing left to undo.
            result.stored.clear();
            return result;
        }
        // Noted before the record changes, because UndoStore needs the old source path and flag.
        result.stored.append({i, stored.storedName, a.m_strSourcePath, a.m_bShowAsImage});
        a.m_strStoredFileName = stored.storedName;
        a.m_strSourcePath.clear();
        a.m_Picture = QImage();
        if (!asBitmap)
            a.m_bShowAsImage = false;
    }
    return result;
}

// Works by index, so the list must not be reordered between StoreFiles and this call.
void CAttachmentList::UndoStore(const StoreResult& result, const QString& folder)
{
    const CAttachmentStore store(folder);
    for (const StoreResult::Stored& s : result.stored)
    {
        store.Remove(s.storedName);
        // The file is gone by now; the record is put back only if it still carries that stored
        // name.
        if (CAttachment* a = GetAt(s.index); a && a->m_strStoredFileName == s.storedName)
        {
            a->m_strStoredFileName.clear();
            a->m_strSourcePath = s.sourcePath;
            a->m_bShowAsImage = s.showAsImage;
        }
    }
}

void CAttachmentList::DeleteQueuedFiles()
{
    // A file that cannot be deleted is passed over: it only takes room.
    for (const QString& path : m_DeleteQueue.Texts())
        QFile::remove(path);
    m_DeleteQueue.RemoveAll();
}

// Deletes at once, not through the queue. The records are reset but stay in the list, so its
// length does not change.
void CAttachmentList::DeleteStoredFiles()
{
    for (CAttachment& a : m_Items)
    {
        if (!a.IsNotStored())
        {
            const QString path = a.GetStoredFilePath();
            if (!path.isEmpty())
                QFile::remove(path);
        }
        a.Clear();
    }
}

// Asks for the size of each shown picture that its record does not hold and drops the answer;
// m_Picture stays as it is.
void CAttachmentList::ReloadMissingImages()
{
    for (const CAttachment& a : m_Items)
        if (a.GetType() == CAttachment::TypeImage && a.m_bShowAsImage && a.m_Picture.isNull() &&
            !a.IsNotStored())
            PictureSizeOf(a);
}

// A picture loaded in the record goes before the cache. An invalid size means that it cannot be
// shown, and Layout then lists the record as a file.
QSize CAttachmentList::PictureSizeOf(const CAttachment& a)
{
    if (!a.m_Picture.isNull())
        return a.m_Picture.size();
    const QString path = a.IsNotStored() ? QString() : a.GetStoredFilePath();
    return path.isEmpty() ? QSize() : CPictureCache::Instance().Size(path);
}

// ---- the block on the card ----

int CAttachmentList::LayOutFileLines(int& y, int top, int left, int right, double scale,
                                     const IAttachmentBlockStyle& style, const QList<QSize>& pictures)
{
    const int hF = style.MeasureText(m_fontFileTitle, QStringLiteral("X")).height();
    // The edge of the icon's square: 45 at scale 1, 23 at scale 0.5.
    const int s = 1 + int(44 * scale);
    int height = 10;
    y = top + 10;
    int x = left;
    // Never reset: once a title was met, each later line step leaves room for one.
    bool titled = false;
    bool any = false;
    for (int i = 0; i < m_Items.size(); ++i)
    {
        // Listed: a known type that is not drawn as a picture (an image whose
        // picture cannot be shown is listed too, so it never disappears).
        CAttachment& a = m_Items[i];
        if (!HasKnownType(a) || pictures[i].isValid())
            continue;
        any = true;
        int w = s;
        if (!a.m_strTitle.isEmpty())
        {
            titled = true;
            w = std::max(s, style.MeasureText(m_fontFileTitle, a.m_strTitle).width());
        }
        if (x + w > right)
        {
            x = left;
            const int step = s + 10 + (titled ? hF + 2 : 0);
            y += step;
            height += step;
        }
        if (!a.m_strTitle.isEmpty())
        {
            a.m_rcTitle = CRect(x, y + s + 2, x + w, y + s + 2 + hF);
            // Centres the icon over its title: a title 101 wide puts an icon of 45 at 50 - 22 = 28
            // from the left.
            const int iconLeft = x + w / 2 - s / 2;
            a.m_rcIcon = CRect(iconLeft, y, iconLeft + s, y + s);
        }
        else
            a.m_rcIcon = CRect(x, y, x + s, y + s);
        x += w + 20;
    }
    // With no file listed the 10 pixels on top are taken back, and the pictures start at top.
    if (!any)
    {
        y = top;
        return 0;
    }
    // The last line has no step after it, so its height is added here. One untitled icon at scale
    // 1 makes 10 + 45 = 55, and y moves by the same.
    const int last = s + (titled ? hF + 2 : 0);
    y += last;
    return height + last;
}

// Returns the height of the block, 0 without attachments. The picture sizes are fetched once, so
// that file lines and pictures agree on where each record goes: a valid size makes it a picture. y
// and height must grow by the same steps.
int CAttachmentList::Layout(int top, int left, int right, double scale, const IAttachmentBlockStyle& style)
{
    for (CAttachment& a : m_Items)
        ClearLayout(a);
    // Most notes have no attachments: they hold no fonts of their own.
    if (m_Items.isEmpty())
    {
        m_fontImageTitle = m_fontFileTitle = QFont();
        return 0;
    }
    m_fontImageTitle = style.Font(IAttachmentBlockStyle::ImageTitle, scale);
    m_fontFileTitle = style.Font(IAttachmentBlockStyle::FileTitle, scale);
    const int hT = style.MeasureText(m_fontImageTitle, QStringLiteral("X")).height();
    const int width = right - left;

    // The size of each picture shown; invalid for every other record.
    QList<QSize> pictures(m_Items.size());
    for (int i = 0; i < m_Items.size(); ++i)
        if (const CAttachment& a = m_Items[i]; a.GetType() == CAttachment::TypeImage && a.m_bShowAsImage)
            pictures[i] = PictureSizeOf(a);

    int y = top;
    int height = LayOutFileLines(y, top, left, right, scale, style, pictures);

    for (int i = 0; i < m_Items.size(); ++i)
    {
        CAttachment& a = m_Items[i];
        const QSize picture = pictures[i];
        if (!picture.isValid())
            continue;
        // The card's scale and the picture's zoom add up rather than multiply: 1.5 and 0.75 give
        // 1.25.
        const double f = scale - 1.0 + CAttachment::ClampImageZoom(a.m_dImageZoom);
        height += 10;
        y += 10;
        if (!a.m_strTitle.isEmpty())
        {
            a.m_rcTitle = CRect(left, y, right, y + hT);
            height += hT + 20;
            y += hT + 20;
        }
        else
        {
            height += 5;
            y += 5;
        }
        // A card zoom far below 1 with a small picture zoom would give a
        // negative size: a picture keeps at least one pixel.
        const int sw = std::max(1, int(picture.width() * f) + 1);
        const int sh = std::max(1, int(picture.height() * f) + 1);
        // Negative for a picture wider than the card. Its left edge then leaves out the card's
        // left, so that a picture at least two pixels too wide starts below 0, the mark that the
        // lines below, DrawPicture and the shift buttons go by. A width of 300 and a picture of
        // 401 give -101 and a left edge of -50.
        const int d = width - sw;
        const int x0 = d >= 0 ? left + d / 2 : d / 2;
        a.m_rcIcon = CRect(x0, y, x0 + sw, y + sh + 1);
        // A picture that is too wide is cut to the card; m_rcIcon keeps its full width for
        // choosing the part to show.
        a.m_rcVisiblePicture = a.m_rcIcon.left < 0 ? CRect(left, y, right, y + sh) : a.m_rcIcon;
        height += a.m_rcVisiblePicture.Height();
        y += a.m_rcVisiblePicture.Height();

        // The buttons are 12 pixels high and stand just above the picture, below its title.
        const int t = a.m_rcVisiblePicture.top - 16;
        const int b = a.m_rcVisiblePicture.top - 4;
        // The row of buttons is 123 wide, so starting 61 left of the middle centres it: a card of
        // 300 from 10 puts it at 99 to 222.
        const int bx = width / 2 + left - 61;
        a.m_rcZoomIn = CRect(bx, t, bx + 12, b);
        a.m_rcZoomOut = CRect(bx + 16, t, bx + 28, b);
        a.m_rcShiftLeft = CRect(bx + 38, t, bx + 50, b);
        a.m_rcShiftRight = CRect(bx + 54, t, bx + 66, b);
        a.m_rcRestore = CRect(bx + 77, t, bx + 123, b);

        const int after = i == m_Items.size() - 1 ? 6 : 2;
        height += after;
        y += after;
    }
    return height;
}

// Moves a finished layout up or down without measuring again. Empty rectangles are passed over, so
// parts not shown stay unset.
void CAttachmentList::OffsetLayout(int dy)
{
    for (CAttachment& a : m_Items)
        for (CRect* r : {&a.m_rcTitle, &a.m_rcIcon, &a.m_rcVisiblePicture, &a.m_rcZoomIn, &a.m_rcZoomOut,
                         &a.m_rcShiftLeft, &a.m_rcShiftRight, &a.m_rcRestore})
            if (!r->IsRectEmpty())
                r->OffsetRect(0, dy);
}

// Draws what Layout placed, files in one pass and pictures in the next, so that each title font is
// set once. The painter is handed back as it came.
void CAttachmentList::Draw(QPainter& painter, double, const IAttachmentBlockStyle& style) const
{
    painter.save();
    QPen frame(Qt::black, 3);
    frame.setJoinStyle(Qt::MiterJoin);
    const QColor fileColor = style.TextColor(IAttachmentBlockStyle::FileTitle);

    painter.setFont(m_fontFileTitle);
    for (const CAttachment& a : m_Items)
    {
        // A filled picture rectangle belongs to the second pass; an empty icon rectangle is a
        // record that was given no place.
        if (!a.m_rcVisiblePicture.IsRectEmpty() || a.m_rcIcon.IsRectEmpty())
            continue;
        painter.setPen(frame);
        painter.setBrush(Qt::white);
        painter.drawRect(OutlineOf(a.m_rcIcon));
        const QImage icon = a.GetTypeIcon(style);
        if (!icon.isNull())
            painter.drawImage(a.m_rcIcon.ToQRect(), icon);
        if (!a.m_rcTitle.IsRectEmpty())
        {
            painter.setPen(fileColor);
            painter.drawText(a.m_rcTitle.ToQRect(), kTextFlags, a.m_strTitle);
        }
    }

    painter.setFont(m_fontImageTitle);
    for (const CAttachment& a : m_Items)
        if (!a.m_rcVisiblePicture.IsRectEmpty())
            DrawPicture(painter, a, style);
    painter.restore();
}

// Draws the title, the buttons, the frame and the pixels last.
void CAttachmentList::DrawPicture(QPainter& painter, const CAttachment& a,
                                  const IAttachmentBlockStyle& style) const
{
    if (!a.m_rcTitle.IsRectEmpty())
    {
        painter.setPen(style.TextColor(IAttachmentBlockStyle::ImageTitle));
        painter.drawText(a.m_rcTitle.ToQRect(), kTextFlags, a.m_strTitle);
    }
    const auto draw = [&](const CRect& r, const QImage& bitmap) { painter.drawImage(r.ToQRect(), bitmap); };
    const QImage zoomIn = style.Bitmap(kZoomIn);
    const QImage zoomOut = style.Bitmap(kZoomOut);
    // The buttons of a group appear together or not at all: one missing bitmap hides both zoom
    // buttons, and below, both shift buttons.
    if (!zoomIn.isNull() && !zoomOut.isNull())
    {
        draw(a.m_rcZoomIn, zoomIn);
        draw(a.m_rcZoomOut, zoomOut);
    }
    const QImage shift[4] = {style.Bitmap(kShiftLeft), style.Bitmap(kShiftRight), style.Bitmap(kShiftLeftOff),
                             style.Bitmap(kShiftRightOff)};
    if (std::none_of(std::begin(shift), std::end(shift), [](const QImage& b) { return b.isNull(); }))
    {
        const bool wide = a.m_rcIcon.left < 0;
        draw(a.m_rcShiftLeft, shift[wide ? 0 : 2]);
        draw(a.m_rcShiftRight, shift[wide ? 1 : 3]);
    }
    const QImage restore = style.Bitmap(kRestore);
    if (!restore.isNull())
        draw(a.m_rcRestore, restore);

    // The outline runs one pixel outside the picture, and the pen of 3 reaches one pixel into it.
    // The picture is drawn afterwards and covers that pixel, so the order matters.
    CRect around = a.m_rcVisiblePicture;
    around.InflateRect(1, 1);
    QPen frame(Qt::black, 3);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::white);
    painter.drawRect(OutlineOf(around));

    // A picture still being decoded shows its white place until it arrives.
    const QImage picture =
        !a.m_Picture.isNull() ? a.m_Picture : CPictureCache::Instance().Pixels(a.GetStoredFilePath());
    if (picture.isNull())
        return;
    // A picture too wide for the card shows the part chosen with m_nImageShift; any other is
    // fitted whole into its rectangle.
    if (a.m_rcIcon.left < 0)
        PictureDrawing::DrawPart(
            painter, picture, a.m_rcVisiblePicture.ToQRect(),
            PictureDrawing::FittedSource(picture.size(), a.m_rcIcon, a.m_rcVisiblePicture, a.m_nImageShift));
    else
        PictureDrawing::DrawPart(painter, picture, a.m_rcVisiblePicture.ToQRect(), picture.rect());
}

// Finds the record under a point of the card, in the coordinates given to Layout. A miss returns
// null with part set to HitNothing; titles do not count as a hit.
CAttachment* CAttachmentList::HitTest(int x, int y, int& part)
{
    const QPoint p(x, y);
    part = HitNothing;
    for (CAttachment& a : m_Items)
    {
        if (!a.m_rcVisiblePicture.IsRectEmpty())
        {
            const std::pair<const CRect*, int> parts[] = {
                {&a.m_rcZoomIn, HitZoomIn},       {&a.m_rcZoomOut, HitZoomOut},
                {&a.m_rcShiftLeft, HitShiftLeft}, {&a.m_rcShiftRight, HitShiftRight},
                {&a.m_rcRestore, HitRestore},     {&a.m_rcVisiblePicture, HitPicture}};
            // The order decides where rectangles overlap: the buttons are tried before the
            // picture.
            for (const auto& [rect, which] : parts)
                if (rect->PtInRect(p))
                {
                    part = which;
                    return &a;
                }
        }
        else if (a.m_rcIcon.PtInRect(p))
        {
            part = HitFile;
            return &a;
        }
    }
    return nullptr;
}
