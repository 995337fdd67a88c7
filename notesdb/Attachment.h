#pragma once

#include "platform/Rect.h"

#include <QImage>
#include <QString>

class DatStream;

// One file attached to a note: a picture shown in the card or any other file
// shown as an icon line.
class CAttachment
{
public:
    enum AttachmentType
    {
        TypeImage = 1,
        TypeText = 2,
        TypeDocument = 3,
        TypePdf = 4,
        TypeSpreadsheet = 5,
        TypeMusic = 6,
        TypeVideo = 7,
        TypeHtml = 8,
        TypeCode = 9,
        TypeUnknown = 10,
        TypeCompressed = 11
    };

    void Clear() { *this = CAttachment(); }

    int GetType() const { return m_nType; }
    // 1..11 taken as is; anything else classifies from the extension.
    void SetType(int type);
    QString GetExtension() const;
    QString GetTypeName() const;
    static int ClassifyExtension(const QString& extension);
    // Bitmap id of the type's 44 x 44 icon; 0 for a type outside 1..11.
    int GetTypeIconId() const;
    QString GetStoredFilePath() const;
    bool IsNotStored() const { return m_strStoredFileName.isEmpty(); }

    void Write(DatStream* stream) const;
    void Read(DatStream* stream, double version);

    CRect m_rcTitle;
    CRect m_rcIcon;
    CRect m_rcVisiblePicture;
    CRect m_rcZoomIn;
    CRect m_rcZoomOut;
    CRect m_rcShiftLeft;
    CRect m_rcShiftRight;
    CRect m_rcRestore;
    int m_nListNumber = -1;
    int m_nImageShift = 0;
    bool m_bShowAsImage = true;
    double m_dImageZoom = 1.0;
    QString m_strTitle;
    QString m_strAttachedFileName;
    QString m_strSourcePath;
    QString m_strStoredFileName;
    QImage m_Picture; // cache of the stored file; implicitly shared, never freed under a copy
    int m_nType = TypeUnknown;
};
