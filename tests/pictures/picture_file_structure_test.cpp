// The compiled-in picture files, read as bytes: JPEG markers, GIF blocks and the icon's headers.
#include "resource_bytes.h"

#include <QTest>

#include <vector>

namespace {

// Checks the container layout of the pictures without decoding a pixel. Two small parsers walk the
// JPEG segments and the GIF blocks into plain records, and the test slots compare those records
// with expected values. The icon slot needs no parser, because its layout follows from the picture
// size alone and is read at computed offsets. The parsers report no errors: bytes they don't
// recognise end the walk early, and the comparisons are left to notice what is missing.
struct JpegSegment {
    std::uint32_t marker;
    QByteArray payload;
};

// The marker segments from SOI up to and including the start of scan.
std::vector<JpegSegment> jpegHeaderSegments(const QByteArray& bytes)
{
    std::vector<JpegSegment> segments;
    qsizetype offset = 2; // after SOI
    // Marker and length take four bytes, so a shorter tail ends the walk, as does a byte other
    // than 0xff where a marker should start.
    while (offset + 4 <= bytes.size() && byteAt(bytes, offset) == 0xff) {
        const std::uint32_t marker = byteAt(bytes, offset + 1);
        const auto length = static_cast<qsizetype>(bigEndian16(bytes, offset + 2));
        // The length counts its own two bytes but not the marker. A length of 16 means 14 payload
        // bytes, and the next marker lies 18 bytes on.
        segments.push_back({marker, bytes.mid(offset + 4, length - 2)});
        // The scan's compressed data follows this segment and carries no length, so the walk can't
        // go further. The segment is stored first, which makes it the last one in the result.
        if (marker == 0xda)
            break;
        offset += 2 + length;
    }
    return segments;
}

// Fields about an image or a control extension hold the last block met, so they describe the whole
// file only when the matching counter is 1. Positions and the transparent index start at -1
// because 0 is a valid value in a file.
struct GifStructure {
    QByteArray signature;
    int screenWidth = 0;
    int screenHeight = 0;
    bool hasGlobalPalette = false;
    int globalPaletteSize = 0;
    QByteArray globalPalette;
    int controlExtensions = 0;
    bool transparencyFlag = false;
    int transparentIndex = -1;
    int images = 0;
    int imageLeft = -1, imageTop = -1, imageWidth = 0, imageHeight = 0;
    bool localPalette = false;
    bool interlaced = false;
    bool endsWithTrailer = false;
};

// Steps over a chain of sub-blocks, each a length byte followed by that many data bytes, up to the
// zero length that closes it. For 02 aa bb 00 at offset 10 it moves to 13 and returns 14. If the
// data ends first, the result lies past the end, which stops the caller's loop.
qsizetype skipSubBlocks(const QByteArray& bytes, qsizetype offset)
{
    while (offset < bytes.size() && byteAt(bytes, offset) != 0)
        offset += 1 + byteAt(bytes, offset);
    return offset + 1;
}

// Reads the fixed 13-byte header and the palette, then picks a branch by each block's first byte.
// The header is read without a length check, so the caller has to rule out shorter input first.
GifStructure parseGif(const QByteArray& bytes)
{
    GifStructure gif;
    gif.signature = bytes.left(6);
    gif.screenWidth = static_cast<int>(littleEndian16(bytes, 6));
    gif.screenHeight = static_cast<int>(littleEndian16(bytes, 8));
    const auto packed = byteAt(bytes, 10);
    gif.hasGlobalPalette = (packed & 0x80) != 0;
    // The low three bits n stand for 2^(n+1) colours: 6 gives 2 << 6 = 128, 7 gives 256. Each
    // colour takes three bytes, so with 128 colours the blocks start at 13 + 384 = 397.
    gif.globalPaletteSize = gif.hasGlobalPalette ? 2 << (packed & 0x07) : 0;
    qsizetype offset = 13;
    gif.globalPalette = bytes.mid(offset, 3 * gif.globalPaletteSize);
    offset += 3 * gif.globalPaletteSize;
    while (offset < bytes.size()) {
        const auto introducer = byteAt(bytes, offset);
        if (introducer == 0x3b) {
            // The trailer counts only as the very last byte; anything appended after it leaves the
            // flag false.
            gif.endsWithTrailer = offset == bytes.size() - 1;
            break;
        }
        if (introducer == 0x21) {
            const auto label = byteAt(bytes, offset + 1);
            if (label == 0xf9) {
                ++gif.controlExtensions;
                // After the introducer, the label and a size byte come the flags at +3, a two-byte
                // delay, and the transparent index at +6.
                gif.transparencyFlag = (byteAt(bytes, offset + 3) & 0x01) != 0;
                gif.transparentIndex = static_cast<int>(byteAt(bytes, offset + 6));
            }
            // Extensions of every label share the sub-block form, so unknown ones are skipped the
            // same way.
            offset = skipSubBlocks(bytes, offset + 2);
        } else if (introducer == 0x2c) {
            ++gif.images;
            gif.imageLeft = static_cast<int>(littleEndian16(bytes, offset + 1));
            gif.imageTop = static_cast<int>(littleEndian16(bytes, offset + 3));
            gif.imageWidth = static_cast<int>(littleEndian16(bytes, offset + 5));
            gif.imageHeight = static_cast<int>(littleEndian16(bytes, offset + 7));
            const auto imagePacked = byteAt(bytes, offset + 9);
            gif.localPalette = (imagePacked & 0x80) != 0;
            gif.interlaced = (imagePacked & 0x40) != 0;
            // The image descriptor takes ten bytes and the code size one, so without a local
            // palette the data sub-blocks start eleven bytes on.
            offset = skipSubBlocks(bytes, offset + 11); // after the LZW minimum code size
        } else {
            break; // not a GIF block: the missing trailer fails the test
        }
    }
    return gif;
}

} // namespace

// Qt Test pairs a slot with its table by the _data suffix, so the two have to be renamed together.
class PictureFileStructureTest : public QObject {
    Q_OBJECT

private slots:
    void roadIsBaselineJfifWithThreeComponents_data();
    void roadIsBaselineJfifWithThreeComponents();
    void carIsSingleImageGif89a_data();
    void carIsSingleImageGif89a();
    void iconHoldsOne8BitImageWithMask_data();
    void iconHoldsOne8BitImageWithMask();
};

// Each picture and its twin for screens of device pixel ratio 2 have the same structure.
void PictureFileStructureTest::roadIsBaselineJfifWithThreeComponents_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("road") << ":/assets/doroga.jpg" << 652 << 198;
    QTest::newRow("road at scale 2") << ":/assets/doroga@2x.jpg" << 1304 << 396;
}

void PictureFileStructureTest::roadIsBaselineJfifWithThreeComponents()
{
    QFETCH(QString, resource);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray bytes = resourceBytes(resource);
    // Keeps the reads at both ends of the file in range.
    QVERIFY(bytes.size() > 4);
    QCOMPARE(bigEndian16(bytes, 0), 0xffd8u);
    QCOMPARE(bigEndian16(bytes, bytes.size() - 2), 0xffd9u);

    const auto segments = jpegHeaderSegments(bytes);
    QVERIFY(!segments.empty());
    QCOMPARE(segments.front().marker, 0xe0u);
    // The explicit length keeps the closing zero byte, which is part of the identifier and would
    // be lost from a plain C string.
    QCOMPARE(segments.front().payload.left(5), QByteArray("JFIF\0", 5));

    int baselineFrames = 0;
    for (const auto& segment : segments) {
        // Markers 0xc0 to 0xcf start a frame, except 0xc4, 0xc8 and 0xcc. Catching every frame
        // kind first makes a progressive file fail with its own marker in the message.
        const bool anyFrame = segment.marker >= 0xc0 && segment.marker <= 0xcf && segment.marker != 0xc4
                              && segment.marker != 0xc8 && segment.marker != 0xcc;
        if (!anyFrame)
            continue;
        QCOMPARE(segment.marker, 0xc0u); // SOF0; no progressive, extended or lossless frame
        ++baselineFrames;
        QCOMPARE(byteAt(segment.payload, 0), 8u); // bits per sample
        // In the frame header the height comes before the width, after one byte for the sample
        // precision.
        QCOMPARE(int(bigEndian16(segment.payload, 1)), height);
        QCOMPARE(int(bigEndian16(segment.payload, 3)), width);
        QCOMPARE(byteAt(segment.payload, 5), 3u);
    }
    // Without this count, a file with no frame at all would skip the loop's comparisons and pass.
    QCOMPARE(baselineFrames, 1);
    // Holds only if the walk reached the scan and did not stop at a malformed segment.
    QCOMPARE(segments.back().marker, 0xdau);
    QCOMPARE(byteAt(segments.back().payload, 0), 3u); // one scan holding all three components
}

void PictureFileStructureTest::carIsSingleImageGif89a_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("paletteSize");
    QTest::addColumn<int>("transparentIndex");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("blue car") << ":/assets/blue_car.gif" << 128 << 103 << 78 << 42;
    QTest::newRow("red car") << ":/assets/red_car.gif" << 256 << 223 << 78 << 42;
    QTest::newRow("blue car at scale 2") << ":/assets/blue_car@2x.gif" << 128 << 103 << 156 << 84;
    QTest::newRow("red car at scale 2") << ":/assets/red_car@2x.gif" << 256 << 223 << 156 << 84;
}

void PictureFileStructureTest::carIsSingleImageGif89a()
{
    QFETCH(QString, resource);
    QFETCH(int, paletteSize);
    QFETCH(int, transparentIndex);
    QFETCH(int, width);
    QFETCH(int, height);

    const QByteArray bytes = resourceBytes(resource);
    QVERIFY(bytes.size() > 13);
    const GifStructure gif = parseGif(bytes);
    QCOMPARE(gif.signature, QByteArray("GIF89a"));
    QCOMPARE(gif.screenWidth, width);
    QCOMPARE(gif.screenHeight, height);
    QVERIFY(gif.hasGlobalPalette);
    QCOMPARE(gif.globalPaletteSize, paletteSize);

    // One extension only, so the transparency fields, which a later one would overwrite, belong to
    // it.
    QCOMPARE(gif.controlExtensions, 1);
    QVERIFY(gif.transparencyFlag);
    QCOMPARE(gif.transparentIndex, transparentIndex);
    // Index 103 selects palette bytes 309 to 311, which have to be white.
    QCOMPARE(gif.globalPalette.mid(3 * transparentIndex, 3), QByteArray("\xff\xff\xff"));

    QCOMPARE(gif.images, 1);
    QCOMPARE(gif.imageLeft, 0);
    QCOMPARE(gif.imageTop, 0);
    QCOMPARE(gif.imageWidth, width);
    QCOMPARE(gif.imageHeight, height);
    QVERIFY(!gif.localPalette);
    QVERIFY(!gif.interlaced);
    QVERIFY(gif.endsWithTrailer);
}

void PictureFileStructureTest::iconHoldsOne8BitImageWithMask_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("size");
    QTest::newRow("window icon") << ":/assets/race_window.ico" << 48;
    QTest::newRow("window icon at scale 2") << ":/assets/race_window@2x.ico" << 96;
}

void PictureFileStructureTest::iconHoldsOne8BitImageWithMask()
{
    QFETCH(QString, resource);
    QFETCH(int, size);
    const QByteArray bytes = resourceBytes(resource);
    constexpr qsizetype directoryBytes = 6 + 16;
    constexpr qsizetype headerBytes = 40;
    constexpr qsizetype paletteBytes = 256 * 4;
    const qsizetype colourBytes = qsizetype(size) * size;    // one byte per pixel, rows already a multiple of 4
    const qsizetype maskBytes = (size + 31) / 32 * 4 * size; // 1 bit per pixel, rows padded to 32 bits
    // For size 48 this is 22 + 40 + 1024 + 2304 + 384 = 3774 bytes, the mask rows taking 8 bytes
    // each. It runs first because the exact size keeps the fixed offsets below within the file.
    QCOMPARE(bytes.size(), directoryBytes + headerBytes + paletteBytes + colourBytes + maskBytes);

    // Directory: reserved, type 1 (icon), one image.
    QCOMPARE(littleEndian16(bytes, 0), 0u);
    QCOMPARE(littleEndian16(bytes, 2), 1u);
    QCOMPARE(littleEndian16(bytes, 4), 1u);
    // Its entry: size x size, palette size byte 0 (256 colours), 1 plane, 8 bits, where the image lies.
    QCOMPARE(int(byteAt(bytes, 6)), size);
    QCOMPARE(int(byteAt(bytes, 7)), size);
    QCOMPARE(byteAt(bytes, 8), 0u);
    QCOMPARE(littleEndian16(bytes, 10), 1u);
    QCOMPARE(littleEndian16(bytes, 12), 8u);
    QCOMPARE(static_cast<qsizetype>(littleEndian32(bytes, 14)), bytes.size() - directoryBytes);
    QCOMPARE(static_cast<qsizetype>(littleEndian32(bytes, 18)), directoryBytes);

    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows together.
    constexpr qsizetype header = directoryBytes;
    QCOMPARE(littleEndian32(bytes, header), 40u);
    QCOMPARE(int(littleEndian32(bytes, header + 4)), size);
    // A 48-pixel icon therefore stores 96 here.
    QCOMPARE(int(littleEndian32(bytes, header + 8)), 2 * size);
    QCOMPARE(littleEndian16(bytes, header + 12), 1u);
    QCOMPARE(littleEndian16(bytes, header + 14), 8u);
    QCOMPARE(littleEndian32(bytes, header + 16), 0u); // uncompressed
    const auto coloursUsed = littleEndian32(bytes, header + 32);
    // Zero stands for the full palette, which is 256 colours at 8 bits.
    QVERIFY(coloursUsed == 0 || coloursUsed == 256);

    // The mask marks some pixels transparent and leaves some opaque.
    const QByteArray mask = bytes.mid(header + headerBytes + paletteBytes + colourBytes, maskBytes);
    // A set mask bit means transparent, so each 0xff byte is eight transparent pixels in a row.
    // The next check needs at least one byte that is not all ones.
    QVERIFY(mask.count('\xff') > 0);
    QVERIFY(mask.count('\xff') < maskBytes);
}

QTEST_MAIN(PictureFileStructureTest)
#include "picture_file_structure_test.moc"
