// Where a new window's frame goes in the screen's available area.
#include "form/frame_position.h"

#include <QTest>

class FramePositionTest : public QObject {
    Q_OBJECT

private slots:
    void placesTheFrame_data();
    void placesTheFrame();
};

void FramePositionTest::placesTheFrame_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("fits: centred") << QRect(0, 0, 1024, 768) << QSize(653, 283) << QPoint(185, 242);
    QTest::newRow("fits beside a panel: centred in what is left")
        << QRect(0, 30, 1024, 738) << QSize(653, 283) << QPoint(185, 257);
    QTest::newRow("exactly as wide: at the edge") << QRect(0, 0, 1024, 768) << QSize(1024, 283) << QPoint(0, 242);
    QTest::newRow("wider: at the left edge, centred from top to bottom (scale 2 on 1280 x 1024)")
        << QRect(0, 0, 640, 512) << QSize(652, 268) << QPoint(0, 122);
    QTest::newRow("taller: at the top edge, centred across")
        << QRect(0, 0, 1024, 400) << QSize(653, 560) << QPoint(185, 0);
    QTest::newRow("larger both ways: at the area's top-left corner")
        << QRect(50, 30, 600, 400) << QSize(700, 500) << QPoint(50, 30);
}

void FramePositionTest::placesTheFrame()
{
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, corner);
    QCOMPARE(form::framePosition(available, frame), corner);
}

QTEST_GUILESS_MAIN(FramePositionTest)
#include "frame_position_test.moc"
