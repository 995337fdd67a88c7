/*
 * Drives CPictureCache with real picture files in a temporary directory and checks when it reads a
 * header, when it decodes and when it lets pixels go. Size answers at once, while a first Pixels
 * call returns a null image and sets off a decoding. The tests therefore call WaitForDecoding
 * before they expect pixels or read the list of outcomes, which the fixture fills from the
 * pictureDecoded signal.
 */
#include "notesdb/PictureCache.h"
#include "AttachmentTestSupport.h"
#include "common/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace
{
QByteArray PictureBytes(int width, int height, QColor color, const char* format = "BMP")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SolidPicture(width, height, color).save(&buffer, format);
    return bytes;
}

QByteArray BmpBytes(int width, int height, QColor color)
{
    return PictureBytes(width, height, color);
}

class PictureCacheTest : public ::testing::Test
{
protected:
    PictureCacheTest()
    {
        QObject::connect(&cache, &CPictureCache::pictureDecoded,
                         [this](const QString& path, bool ok) {
                             decoded.append({path, ok});
                         });
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
        // compile in a function that returns a QString.
        EXPECT_TRUE(TestSupport::WriteAll(path, bytes));
        return path;
    }

    QTemporaryDir dir;
    CPictureCache cache;
    QList<std::pair<QString, bool>> decoded;
};
} // namespace

TEST_F(PictureCacheTest, DecodesOncePerChangeOfTheFile)
{
    const QString path = Write("0000001.bmp", BmpBytes(30, 20, Qt::green));
    EXPECT_EQ(cache.Size(path), QSize(30, 20));
    EXPECT_EQ(cache.DecodeCount(), 0); // the header told the size
    EXPECT_TRUE(cache.Pixels(path).isNull());
    EXPECT_TRUE(cache.Pixels(path).isNull()); // one decoding under way, not two
    cache.WaitForDecoding();
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_TRUE(decoded[0].second);
    EXPECT_EQ(cache.Pixels(path).pixel(3, 3), QColor(Qt::green).rgb());
    for (int i = 0; i < 5; ++i)
        cache.Size(path), cache.Pixels(path);
    EXPECT_EQ(cache.DecodeCount(), 1);

    // Same path, new contents: the size and the pixels kept so far must both be dropped. The null
    // image below shows that the old green pixels are not handed out for the blue picture.
    Write("0000001.bmp", BmpBytes(40, 10, Qt::blue));
    EXPECT_EQ(cache.Size(path), QSize(40, 10));
    EXPECT_TRUE(cache.Pixels(path).isNull());
    cache.WaitForDecoding();
    EXPECT_EQ(cache.Pixels(path).pixel(3, 3), QColor(Qt::blue).rgb());
    EXPECT_EQ(cache.DecodeCount(), 2);
}

TEST_F(PictureCacheTest, DamagedHugeAndMissingPicturesHaveNoSize)
{
    // A header that promises 40000 x 40000 pixels: beyond the allocation
    // limit, refused without decoding.
    QByteArray huge = BmpBytes(2, 2, Qt::red);
    const qint32 side = 40000;
    // A BMP header holds the width at byte 18 and the height at byte 22, four little-endian bytes
    // each, so copying the integer as it lies in memory needs a little-endian host.
    memcpy(huge.data() + 18, &side, 4);
    memcpy(huge.data() + 22, &side, 4);
    const QString hugePath = Write("huge.bmp", huge);
    EXPECT_FALSE(cache.Size(hugePath).isValid());
    EXPECT_TRUE(cache.Pixels(hugePath).isNull());
    EXPECT_FALSE(cache.Size(dir.filePath("missing.bmp")).isValid());
    EXPECT_FALSE(cache.Size(Write("text.bmp", "not a picture")).isValid());
    cache.WaitForDecoding();
    EXPECT_EQ(cache.DecodeCount(), 0);

    // The header is whole, the pixels are not: the decoding tells.
    QByteArray png = PictureBytes(200, 200, Qt::red, "PNG");
    // Steps over the four letters of the chunk type, so that the loop spoils the first eight bytes
    // of compressed data. The chunk with the dimensions comes earlier and stays whole, which is
    // why Size still says 200 x 200 until a decoding has failed.
    const qsizetype data = png.indexOf("IDAT") + 4;
    for (qsizetype i = data; i < data + 8; ++i)
        png[i] = char(0xFF);
    const QString cut = Write("cut.png", png);
    ASSERT_EQ(cache.Size(cut), QSize(200, 200));
    cache.Pixels(cut);
    cache.WaitForDecoding();
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_FALSE(decoded[0].second);
    EXPECT_FALSE(cache.Size(cut).isValid());
    cache.Pixels(cut);
    cache.WaitForDecoding();
    EXPECT_EQ(decoded.size(), 1); // never tried again while the file stays as it is
}

TEST_F(PictureCacheTest, KeepsDecodedPixelsWithinItsBudget)
{
    const QString a = Write("a.bmp", BmpBytes(100, 100, Qt::red));
    const QString b = Write("b.bmp", BmpBytes(100, 100, Qt::blue));
    // Each picture takes 100 x 100 x 4 bytes, so both together would need 80000 and the first has
    // to make way for the second.
    cache.SetBudget(50000); // room for one 40000-byte picture
    cache.Pixels(a);
    cache.WaitForDecoding();
    cache.Pixels(b);
    cache.WaitForDecoding();
    EXPECT_LE(cache.DecodedBytes(), 50000);
    EXPECT_FALSE(cache.Pixels(b).isNull());
    EXPECT_TRUE(cache.Pixels(a).isNull()); // let go, decoded again on request
    cache.WaitForDecoding();
    // One decoding for a, one for b, and one more for a after it was let go.
    EXPECT_EQ(cache.DecodeCount(), 3);
}
