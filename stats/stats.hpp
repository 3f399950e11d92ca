// The statistics library: every routine that the screens and the table store
// call, and the sort they share.
#pragma once

#include "stats/bivariate.hpp"
#include "stats/descriptive.hpp"
#include "stats/eigen.hpp"
#include "stats/packed.hpp"
#include "stats/probability.hpp"
#include "stats/shell_sort.hpp"
