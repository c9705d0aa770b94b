// What the road part of the race window must show, drawn from the picture files themselves.
#pragma once

#include <QImage>
#include <QString>

namespace testing_support {

// A compiled-in picture file as Qt's readers decode it, pixel for pixel at the given scale:
// the file itself at 1, its "@2x" twin at 2.
QImage pictureFile(const QString& resourcePath, int scale = 1);

// The road in device pixels: the road's picture, each car over it at its whole logical pixel
// column with its transparent pixels left out, and the start and finish lines over both.
QImage expectedRoad(int scale, int redColumn, int blueColumn);

// Empty if the top of `client` (device pixels) is that road; else which pixel differs, and how.
QString roadDifference(const QImage& client, int scale, int redColumn, int blueColumn);

} // namespace testing_support
