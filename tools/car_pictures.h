// The two cars: one saloon seen from above, nose to the right, painted blue or red.
#pragma once

#include "indexed_picture.h"

enum class CarPaint { Blue, Red };

// 78 x 42 px at scale 1 (`scale` times that each way above it), transparent around the car; the
// palette, its transparent entry and the shade count depend on the paint, not on the scale.
IndexedPicture drawCar(CarPaint paint, int scale);
