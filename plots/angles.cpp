// Degrees and radians of the plots, and angles wrapped into 0..360.
#include "plots/angles.hpp"

#include <cmath>

namespace dorva {

float DEGRAD(float ANGLE) { return ANGLE * PLTRAD; }
float RADDEG(float ANGLE) { return ANGLE * PLTDEG; }

void ANG360(float& ANGLE) {
  if (!std::isfinite(ANGLE)) return;
  if (ANGLE > 360.0f) {
    // Subtracting 360 until the angle is at most 360 leaves 360 for a whole
    // number of turns.
    ANGLE = std::fmod(ANGLE, 360.0f);
    if (ANGLE == 0.0f) ANGLE = 360.0f;
  } else if (ANGLE < 0.0f) {
    ANGLE = std::fmod(ANGLE, 360.0f);
    if (ANGLE < 0.0f) ANGLE += 360.0f;
    if (ANGLE == 0.0f) ANGLE = 0.0f;   // no -0
  }
}

}  // namespace dorva
