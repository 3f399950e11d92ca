// Angle conversions of the plot routines. Degrees to radians by the real
// factor 0.01745 and back by 57.29577, as the plots have always drawn them.
//
// Kept in a header of its own: the table store's column statistics have
// constants of these names, so a file that needs both includes
// tables/column_stats.hpp and not this one.
#pragma once

namespace dorva {

constexpr float PLTRAD = 0.01745f;    // degrees to radians
constexpr float PLTDEG = 57.29577f;   // radians to degrees

float DEGRAD(float ANGLE);   // ANGLE * 0.01745
float RADDEG(float ANGLE);   // ANGLE * 57.29577
// In place into (0, 360] for positive turns, [0, 360) from below: 360 stays
// 360, -30 gives 330, 725 gives 5. Wraps by fmod, so huge values end at once;
// a value that is not a number or infinite is left as it is.
void ANG360(float& ANGLE);

}  // namespace dorva
