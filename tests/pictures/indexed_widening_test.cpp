// Indexed pixels widened through their colour table: every widening this processor has writes
// exactly the table's word for each index, for every length of scan line, and nothing past it.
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
    QTest::addColumn<bool>("gathers");
    QTest::addColumn<int>("count");
    // Around the eight of a gather step, a car's width and the road's at both scales.
    const std::array counts{0, 1, 7, 8, 9, 15, 16, 17, 78, 156, 652, 1304};
    for (const bool gathers : {false, true}) {
        if (gathers && !form_qt::gatherWidening())
            continue; // this processor gathers nothing: only the widening one by one runs here
        for (const int count : counts)
            QTest::addRow("%s, %d pixels", gathers ? "gathers" : "one by one", count) << gathers << count;
    }
}

void IndexedWideningTest::everyLengthIsWidenedExactly()
{
    QFETCH(bool, gathers);
    QFETCH(int, count);
    const form_qt::Widening widen = gathers ? form_qt::gatherWidening() : form_qt::widenOneByOne;

    std::array<QRgb, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index)
        colours[index] = 0x01000193u * QRgb(index + 1); // a different word for every index, alpha too
    std::mt19937 random(std::uint32_t(count) + 1);
    // Exactly `count` indices, every value among them, so that a sanitizer sees any read past them.
    std::vector<uchar> indices(static_cast<std::size_t>(count));
    for (uchar& index : indices)
        index = uchar(random());
    if (count >= 2) {
        indices.front() = 0;
        indices.back() = 255;
    }
    constexpr QRgb untouched = 0xDEADBEEF;
    std::vector<QRgb> pixels(std::size_t(count) + 9, untouched);

    widen(indices.data(), colours.data(), pixels.data(), count);

    for (int x = 0; x < count; ++x)
        QCOMPARE(pixels[std::size_t(x)], colours[indices[std::size_t(x)]]);
    for (std::size_t x = std::size_t(count); x < pixels.size(); ++x)
        QCOMPARE(pixels[x], untouched);
}

QTEST_APPLESS_MAIN(IndexedWideningTest)
#include "indexed_widening_test.moc"
