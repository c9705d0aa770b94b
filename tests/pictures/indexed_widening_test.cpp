// Indexed pixels widened through their colour table: exactly the table's word for each index, for
// every length of scan line and over several lines apart in memory, and nothing past the pixels
// asked for.
#include "form/qt/pictures/indexed_widening.h"

#include <QTest>

#include <array>
#include <random>
#include <vector>

class IndexedWideningTest : public QObject {
    Q_OBJECT

private slots:
    void everyLengthIsWidenedExactly_data();
    void everyLengthIsWidenedExactly();
};

void IndexedWideningTest::everyLengthIsWidenedExactly_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lines");
    // Short lines that a vectorising compiler finishes one by one, a car's width and the road's
    // at both scales.
    const std::array counts{0, 1, 7, 8, 9, 15, 16, 17, 78, 156, 652, 1304};
    for (const int count : counts)
        for (const int lines : {1, 3})
            QTest::addRow("%d pixels, %d lines", count, lines) << count << lines;
}

void IndexedWideningTest::everyLengthIsWidenedExactly()
{
    QFETCH(int, count);
    QFETCH(int, lines);

    std::array<QRgb, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index)
        colours[index] = 0x01000193u * QRgb(index + 1); // a different word for every index, alpha too
    std::mt19937 random(std::uint32_t(count * 7 + lines));
    // Lines 5 bytes longer than the pixels read from them, as a picture's padded scan lines are;
    // the last line exactly `count` long, so that a sanitizer sees any read past it.
    const qsizetype stride = count + 5;
    std::vector<uchar> indices(static_cast<std::size_t>(stride * (lines - 1) + count));
    for (uchar& index : indices)
        index = uchar(random());
    if (count >= 2) {
        indices.front() = 0;
        indices.back() = 255;
    }
    constexpr QRgb untouched = 0xDEADBEEF;
    const std::size_t asked = std::size_t(count) * std::size_t(lines);
    std::vector<QRgb> pixels(asked + 9, untouched);

    form_qt::widenIndexed(indices.data(), stride, colours.data(), pixels.data(), count, lines);

    for (int line = 0; line < lines; ++line)
        for (int x = 0; x < count; ++x)
            QCOMPARE(pixels[std::size_t(line * count + x)], colours[indices[std::size_t(line * stride + x)]]);
    for (std::size_t x = asked; x < pixels.size(); ++x)
        QCOMPARE(pixels[x], untouched);
}

QTEST_APPLESS_MAIN(IndexedWideningTest)
#include "indexed_widening_test.moc"
