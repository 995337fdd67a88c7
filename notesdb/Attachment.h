#pragma once

#include "platform/Rect.h"

#include <QImage>
#include <QString>

class DatStream;
class IAttachmentBlockStyle;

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
    // The type's icon among the application's bitmaps; null for none.
    QImage GetTypeIcon(const IAttachmentBlockStyle& style) const;
    // Full path of the stored copy in the attachment store; empty when the
    // stored name is not a bare file name (it is then never opened).
    QString GetStoredFilePath() const;
    bool IsNotStored() const { return m_strStoredFileName.isEmpty(); }
    // Copies the stored copy to target, replacing a file there; false with
    // the reason when the copy could not be made (nothing is left at target).
    bool SaveCopyAs(const QString& target, QString* error = nullptr) const;

    // A picture's zoom is kept between these: below, it would vanish; above,
    // its size would leave the range of the card's layout.
    static constexpr double kMinImageZoom = 0.05;
    static constexpr double kMaxImageZoom = 10.0;
    // The zoom in that range; what is no number at all is the plain size.
    static double ClampImageZoom(double zoom);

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
    // The loaded picture, where a program loads it whole (printing); the cards
    // take their pictures from CPictureCache. Implicitly shared, so a copy
    // never frees it under another record.
    QImage m_Picture;
    int m_nType = TypeUnknown;
};
