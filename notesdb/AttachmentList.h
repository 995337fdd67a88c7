#pragma once

#include "notesdb/Attachment.h"
#include "notesdb/TextList.h"

#include <QFont>
#include <QList>
#include <QSize>

class CStoreRecord;
class DatStream;
class IAttachmentBlockStyle;
class QPainter;

// The attachments of one note, in the user's order: numbering for the
// attachments dialog, the queue of stored copies to delete at the next save,
// copying new files into the attachment store, and the attachment block at
// the foot of the note's card (layout, drawing, hit test).
class CAttachmentList
{
public:
    // What HitTest found.
    enum AttachmentHitPart
    {
        HitNothing = -1,
        HitPicture = 1,
        HitZoomIn = 2,
        HitZoomOut = 3,
        HitShiftLeft = 4,
        HitShiftRight = 5,
        HitRestore = 6,
        HitFile = 7
    };

    CAttachmentList() = default;
    CAttachmentList(const CAttachmentList& other) { *this = other; }
    // The records and the deletion queue; the layout's fonts stay.
    CAttachmentList& operator=(const CAttachmentList& other);

    // Every record and the deletion queue go.
    void Clear();
    int GetCount() const { return int(m_Items.size()); }
    CAttachment* GetAt(int index)
    {
        return (index >= 0 && index < m_Items.size()) ? &m_Items[index] : nullptr;
    }
    const CAttachment* GetAt(int index) const
    {
        return (index >= 0 && index < m_Items.size()) ? &m_Items[index] : nullptr;
    }
    // Appends a record as it stands (reading, building lists in code).
    void Add(const CAttachment& a) { m_Items.append(a); }
    // The first record with the list number; null when none.
    CAttachment* FindByNumber(int number);

    void Renumber();
    // The highest list number, 0 for an empty list.
    int GetMaxNumber() const;
    // Records of a type from 1 to 11, without the images shown as pictures
    // unless includeShownImages: the number of file lines of the card.
    int CountListed(bool includeShownImages) const;
    // Appends a copy unless a record with the same stored file name and the
    // same source path is present (so a file not stored yet cannot be
    // attached twice); false when refused.
    bool AddAttachment(const CAttachment& a);
    // Removes the first record with the number; with the flag, its stored
    // copy is queued for deletion at the next save. No renumbering.
    void RemoveAttachment(int number, bool queueStoredFile);
    void MoveUp(int number);
    void MoveDown(int number);
    const CTextList& DeletionQueue() const { return m_DeleteQueue; }

    void Write(DatStream* stream) const;
    void Read(DatStream* stream, double version);

    // The attachment store of the data root ("Data Files/Images/").
    static QString StoreFolder();
    static int GetHighestStoredNumber(const QString& folder);

    // What StoreFiles did.
    struct StoreResult
    {
        struct Stored
        {
            int index;
            QString storedName;
            QString sourcePath;
            bool showAsImage;
        };
        QList<Stored> stored; // the copies made, so they can be taken back
        QString failedFile;   // the file that could not be stored, empty when all were
        QString error;
        bool Ok() const { return failedFile.isEmpty(); }
    };
    // Copies every new attachment (source path set, not stored yet) into the
    // store, in list order: an image as a bitmap, any other file (and an
    // image that does not decode, which is then shown as a file) unchanged
    // under its own extension. Stored records lose their source path. When a
    // file cannot be stored, the copies this call made are taken back, every
    // record stays as it was and the result says which file failed and why.
    // record: the operation's record of what it stores (CAttachmentStore).
    StoreResult StoreFiles(const QString& folder, CStoreRecord* record = nullptr);
    // Takes back what StoreFiles did: its copies are deleted, the records are
    // new again. For a note whose file could not be written after all.
    void UndoStore(const StoreResult& result, const QString& folder);
    // Deletes the queued stored copies and empties the queue; once the note
    // that no longer refers to them is written.
    void DeleteQueuedFiles();
    // Deletes the stored copy of every record and clears the records (they
    // stay in the list); when a note is deleted for good.
    void DeleteStoredFiles();
    // Looks again at the stored file of every image shown as a picture: its
    // size is read from the file's header when the file changed; the pixels
    // are decoded when the card is drawn (CPictureCache).
    void ReloadMissingImages();

    // The attachment block at top between left and right; returns its height.
    int Layout(int top, int left, int right, double scale, const IAttachmentBlockStyle& style);
    // Moves the last layout down by dy.
    void OffsetLayout(int dy);
    // Draws the block as last laid out (zoom: the card zoom, already applied).
    void Draw(QPainter& painter, double zoom, const IAttachmentBlockStyle& style) const;
    // The record hit at the point in the last layout and the part hit; null
    // with HitNothing when none.
    CAttachment* HitTest(int x, int y, int& part);

    // The size a record's picture is laid out at: its loaded picture, else
    // its stored file's; invalid when it has none to show.
    static QSize PictureSizeOf(const CAttachment& a);

    QList<CAttachment> m_Items;

private:
    static bool HasKnownType(const CAttachment& a) { return a.GetType() >= 1 && a.GetType() <= 11; }
    int LayOutFileLines(int& y, int top, int left, int right, double scale,
                        const IAttachmentBlockStyle& style, const QList<QSize>& pictures);
    void DrawPicture(QPainter& painter, const CAttachment& a, const IAttachmentBlockStyle& style) const;

    CTextList m_DeleteQueue;
    // Scratch of the card layout: the title fonts at the last layout's scale.
    QFont m_fontImageTitle;
    QFont m_fontFileTitle;
};
