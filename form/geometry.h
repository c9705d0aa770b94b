// Points, sizes and rectangles in whole pixels, for the toolkits' placement arithmetic.
#pragma once

namespace form {

struct Point {
    int x = 0, y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0, height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0; // top-left corner and extent
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace form
