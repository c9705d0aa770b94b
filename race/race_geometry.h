// Where the race window's cars and lines lie: the layout draws them there, and a car's position
// as assistive technology hears it is measured against them. Twips, 15 to the pixel at 96 dpi.
#pragma once

namespace race::geometry {

inline constexpr int carStartLeft = 240; // both cars' left edge before the first step
inline constexpr int carWidth = 1170;
inline constexpr int startLineX = 1440;
inline constexpr int finishLineX = 8040;

} // namespace race::geometry
