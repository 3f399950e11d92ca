// Storage of the main program that travels between the screens: the
// parameter selection in click order, the refcode list handed to the
// viewer, and the plot style. Kept here, at the lowest library that all
// screens use, so that no screen includes another.
#pragma once

#include <array>
#include <string>

#include "tables/table_store.hpp"

namespace dorva {

using ParSel = std::array<std::array<int, MAXPAR + 1>, MAXTST + 1>;  // PARSEL[t][i]
using NpSel = std::array<int, MAXTST + 1>;                           // NPSEL[t]
using RefList = std::array<std::string, MAXFRG + 1>;                 // VWRREF[i], 8 characters
using RowList = std::array<int, MAXFRG + 1>;                         // VWRROW[i]
using PlotStyle = std::array<int, 17>;                               // PLTSTY[1..16]

}  // namespace dorva
