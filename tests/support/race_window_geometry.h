// The race window as the game describes it, in pixels at 96 dpi (15 twips to the pixel), written
// once for every test that checks a place on it. Plain C++, so the whole-program tests share it.
#pragma once

namespace race_geometry {

inline constexpr int clientWidth = 651;  // 9765 twips
inline constexpr int clientHeight = 237; // 3555 twips
inline constexpr int roadHeight = 198;   // the road picture, 652 x 198, at the client's top-left corner

inline constexpr int redCarTop = 24;   // 360 twips: the upper lane
inline constexpr int blueCarTop = 128; // 1920 twips: the lower lane
inline constexpr int startColumn = 16; // both cars' left edge at the start, 240 twips
inline constexpr int carStartTwips = 240;

// The start and finish lines, 3 px wide, centred on x = 1440 and 8040 twips (96 and 536 px),
// crossing the whole client area.
inline constexpr int lineWidth = 3;
inline constexpr int startLineColumn = 95; // the first of its three pixel columns
inline constexpr int finishLineColumn = 535;

} // namespace race_geometry
