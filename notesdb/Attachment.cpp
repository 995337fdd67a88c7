/*
 * Sorts attached files into types by their extension, copies stored files out of the attachment
 * store, and reads and writes the record of one attachment. The table kTypes ties each type to its
 * name, icon and extensions, and both the classification and the lookups go through it. Read
 * brings the zoom into its range and cuts the names down to bare file names, and GetStoredFilePath
 * and SaveCopyAs build on the stored name it leaves.
 */
#include "notesdb/Attachment.h"

#include "notesdb/AttachmentBlockStyle.h"
#include "notesdb/AttachmentStore.h"
#include "notesdb/DatFieldFormat.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace
{
// One row of the type table. The extensions are searched as one string, and an empty list is never
// matched.
struct TypeInfo
{
    int type;
    const char* name;
    int icon;
    const char* extensions;
};

// In the order the classification tries them.
const TypeInfo kTypes[] = {
    {1, "Image File", 346, "bmp,jpg,jpeg,gif,tif,tiff,dib,jfif"},
    {2, "Text File", 341, "txt,dos"},
    {3, "Document File", 342,
     "rtf,doc,docm,docx,dot,dotm,dotx,wps,awd,bfx,bk,bps,cpd,dob,dot,dtp,evy,its,jw,kos,lcn,ldw,mcw,msc,oas,"
     "wkb,"
     "wks,wp,wpa,wpd,wpw"},
    {4, "Adobe PDF File", 348, "pdf"},
    {5, "Spreadsheet File", 345,
     "xls,xlsx,xlsm,xlsb,xltx,xltm,csv,prn,dif,xla,xlam,slk,as,bwb,cal,col,fm,fm1,fm3,jzz,imp,lcw,lss,mod,"
     "ods,pln,"
     "pxl,qbw,ssf,sylk,vc,wk1,wk3,wk4,wke"},
    {8, "HTML File", 344, "htm,html,mht,mhtml,xml"},
    {6, "Music File", 340, "mp3,wma,wav,voc,au,aiff,ogg,mp2,asx,mid,midi,wmx,m3u,m4p,aif,cda,ra,smf,mpa"},
    {7, "Video File", 339,
     "flac,aac,vlb,m4a,mp4,wm,wmv,asf,avi,mpeg,mpg,mpe,mpv2,flv,asx,divx,m2p,m2ts,mov,qt,rm"},
    {9, "Code File", 343, "cpp,c,h,cs,cp,vb"},
    {11, "Compressed File", 349,
     "zip,rar,ace,ain,amg,ari,arx,cbr,cru,ezp,pif,lzx,sar,tar,tpz,uc2,ucn,zap,pak,lbr,moz,ish,put,spl,lif"},
    {10, "Unknown File", 347, ""},
};

// Null for a number without a row; the callers turn that into an empty name or icon id 0.
const TypeInfo* Find(int type)
{
    for (const TypeInfo& t : kTypes)
        if (t.type == type)
            return &t;
    return nullptr;
}
} // namespace

// The first row that matches wins: "asx" stands under music and video and gives music, 6. Parts of
// an entry match too, so "ti" finds "tif" and gives 1. The search minds case and expects lower
// case, as GetExtension returns it.
int CAttachment::ClassifyExtension(const QString& extension)
{
    // An empty string is contained in every list; without this test a name with no extension would
    // become an image.
    if (extension.isEmpty())
        return TypeUnknown;
    // A plain substring search of the list text, as the lists were always matched.
    for (const TypeInfo& t : kTypes)
        if (*t.extensions && QString::fromLatin1(t.extensions).contains(extension))
            return t.type;
    return TypeUnknown;
}

// Classifying needs m_strAttachedFileName to be set before: SetType(0) on "plan.pdf" gives 4.
void CAttachment::SetType(int type)
{
    m_nType = (type >= 1 && type <= 11) ? type : ClassifyExtension(GetExtension());
    // Only an image can be shown as a picture. Setting the image type does not turn the flag back
    // on.
    if (m_nType != TypeImage)
        m_bShowAsImage = false;
}

QString CAttachment::GetExtension() const
{
    // No dot gives -1 and a leading dot 0, so ".profile" has no extension, while "Report.PDF"
    // gives "pdf".
    const qsizetype dot = m_strAttachedFileName.lastIndexOf(u'.');
    if (dot <= 0)
        return QString();
    return m_strAttachedFileName.mid(dot + 1).toLower();
}

QString CAttachment::GetTypeName() const
{
    const TypeInfo* t = Find(m_nType);
    return t ? QString::fromLatin1(t->name) : QString();
}

int CAttachment::GetTypeIconId() const
{
    const TypeInfo* t = Find(m_nType);
    return t ? t->icon : 0;
}

QImage CAttachment::GetTypeIcon(const IAttachmentBlockStyle& style) const
{
    const int id = GetTypeIconId();
    return id > 0 ? style.Bitmap(id) : QImage();
}

QString CAttachment::GetStoredFilePath() const
{
    return CAttachmentStore().PathOf(m_strStoredFileName);
}

bool CAttachment::SaveCopyAs(const QString& target, QString* error) const
{
    const auto fail = [&](const QString& reason)
    {
        if (error)
            *error = reason;
        return false;
    };
    // A stored name can be present and still give an empty path, so both are tested.
    const QString stored = GetStoredFilePath();
    if (IsNotStored() || stored.isEmpty())
        return fail(QStringLiteral("the attachment is not in the attachment store yet"));
    QFile source;
    QString reason;
    // The source is opened before the target is touched: if it cannot be read, a file already at
    // target stays as it was.
    if (!CAttachmentStore::OpenRegularFile(stored, source, reason))
        return fail(reason);
    if (!AtomicFile::Write(target, source, &reason))
        return fail(reason);
    return true;
}

// Tested for finite first, since clamp would let NaN through. 0.01 gives 0.05, 25 gives 10, and
// infinity gives 1.
double CAttachment::ClampImageZoom(double zoom)
{
    return std::isfinite(zoom) ? std::clamp(zoom, kMinImageZoom, kMaxImageZoom) : 1.0;
}

// The order of the fields is the file format, and Read must take them in the same order. A field
// added here needs a version test there.
void CAttachment::Write(DatStream* stream) const
{
    WriteIntField(m_nImageShift, stream);
    WriteDoubleField(ClampImageZoom(m_dImageZoom), stream);
    WriteStringField(m_strTitle, stream);
    WriteStringField(m_strStoredFileName, stream);
    WriteStringField(m_strAttachedFileName, stream);
    WriteIntField(m_nType, stream);
    WriteBoolField(m_bShowAsImage, stream);
}

void CAttachment::Read(DatStream* stream, double version)
{
    Clear();
    // Older data hold no shift; reading one would take the zoom's place and displace every field
    // after it.
    if (version > 0.9820005)
        ReadIntField(&m_nImageShift, stream);
    ReadDoubleField(&m_dImageZoom, stream);
    m_dImageZoom = ClampImageZoom(m_dImageZoom);
    ReadStringField(&m_strTitle, stream);
    ReadStringField(&m_strStoredFileName, stream);
    ReadStringField(&m_strAttachedFileName, stream);
    if (version > 1.020007)
    {
        ReadIntField(&m_nType, stream);
        ReadBoolField(&m_bShowAsImage, stream);
    }
    else
    {
        // Older data hold neither type nor flag, so both follow from the attached name read above:
        // "photo.jpg" becomes a shown image, "notes.txt" a text file.
        m_nType = ClassifyExtension(GetExtension());
        m_bShowAsImage = m_nType == TypeImage;
    }
    // Names read from a file never become paths: keep the last component only,
    // and treat names that cannot be a stored file as not stored.
    m_strStoredFileName = AppPaths::FileNameOf(m_strStoredFileName);
    if (!CAttachmentStore::IsBareName(m_strStoredFileName))
        m_strStoredFileName.clear();
    m_strAttachedFileName = AppPaths::FileNameOf(m_strAttachedFileName);
}
