// What the road part of the race window must show, drawn from the picture files themselves.
#pragma once

#include "form/window_plan.h"

#include <QImage>
#include <QString>

namespace testing_support {

// A compiled-in picture file as Qt's readers decode it, pixel for pixel at the given scale:
// the file itself at 1, its "@2x" twin at 2.
QImage pictureFile(const QString& resourcePath, int scale = 1);

// A picture file as a window plan draws it: the file or its twin, shrunk to the planned size by
// the shrinking every toolkit shares; premultiplied.
QImage plannedPicture(const QString& resourcePath, const form::PicturePlan& plan);

// The road in device pixels as `plan` (the race window's) draws it: the road's picture, each car
// over it with its left edge at a device column, its transparent pixels left out, and the start
// and finish lines over both.
QImage expectedRoad(const form::WindowPlan& plan, int redColumn, int blueColumn);

// Empty if the top of `client` (device pixels) is that road; else which pixel differs, and how.
QString roadDifference(const QImage& client, const form::WindowPlan& plan, int redColumn, int blueColumn);
// The same at scale 1, with the cars at these pixel columns.
QString roadDifference(const QImage& client, int redColumn, int blueColumn);

} // namespace testing_support
