// Least versions of the routines that the plots, the formula engine, the
// principal components and the fragment view replace with their own.
#include "sheet/handover.hpp"

#define DORVA_LEAST __attribute__((weak))

namespace dorva {

// Replaced by the plots (plots/): every selection is handed over as it is.
DORVA_LEAST void PLTPRP(int, const ParSel&, const NpSel&, int& REFUSED) { REFUSED = 0; }
// Replaced by the fragment view: the thumbnail stays empty.
DORVA_LEAST void DGRDRW(Panel&, int) {}
// Replaced by the formula engine.
DORVA_LEAST bool TRANSFORMER_AVAILABLE() { return false; }
// Replaced by the principal components.
DORVA_LEAST bool PCA_AVAILABLE() { return false; }

}  // namespace dorva
