// How far a car has gone, counted as the players count it: steps since the start, in words.
#pragma once

#include <string>

namespace race {

// The steps gone since the start, from the car picture's left coordinate in twips: 0 up, with
// no upper bound. In double, so a car far beyond the window still counts without overflow.
double stepsGone(float leftTwips);

// The count with its Russian word: "1 шаг", "3 шага", "12 шагов", "21 шаг".
std::string stepsInWords(double steps);

// Where the car's front edge, its right side, stands: past the line once it is beyond it.
bool frontIsPastTheStartLine(float leftTwips);
bool frontIsPastTheFinishLine(float leftTwips);

} // namespace race
