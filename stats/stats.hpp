// The statistics library: every routine that the screens and the table store
// call, and the sort they share.
#pragma once

#include "stats/bivariate.hpp"
#include "stats/descriptive.hpp"
#include "stats/eigen.hpp"
#include "stats/packed.hpp"
#include "stats/probability.hpp"
#include "stats/shell_sort.hpp"
#include "stats/clustering.hpp"
#include "stats/contingency.hpp"
#include "stats/free_format.hpp"
#include "stats/line_plots.hpp"
#include "stats/matrix.hpp"
#include "stats/multivariate.hpp"
#include "stats/order_stats.hpp"
#include "stats/parametric.hpp"
#include "stats/ranks.hpp"
#include "stats/sorting_variants.hpp"
