// The two cars: one saloon seen from above, nose to the right, painted blue or red.
#pragma once

#include "indexed_picture.h"

enum class CarPaint { Blue, Red };

// 78 x 42 px, transparent around the car; the palette and the shade count depend on the paint.
IndexedPicture drawCar(CarPaint paint);
