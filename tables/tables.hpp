// The table store's public header: records, column files, loading,
// statistics, search and deletion, saving and export.
#pragma once

#include "tables/column_stats.hpp"
#include "tables/load.hpp"
#include "tables/save.hpp"
#include "tables/search.hpp"
#include "tables/table_store.hpp"
