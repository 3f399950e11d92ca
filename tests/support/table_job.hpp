// A job's result files (.tab, .fgd and .fgn of one root name) loaded into
// a fresh table store, as the tests of the screens over a table start.
#pragma once

#include <string>

#include "tables/load.hpp"
#include "tables/table_store.hpp"

namespace dorva::test_support {

// The store emptied, POOL's units made free, and the job ROOT loaded on
// them; false when LDTAB refuses it.
inline bool load_job(const std::string& root, UnitPool& pool) {
  reset_store();
  UNTINI(pool);
  store.ROOTNM = root;
  int result = -1;
  LDTAB(pool, result);
  return result == LDOK;
}

}  // namespace dorva::test_support
