// The space-group symbols of the database's settings (SGSETT): for each of
// the 230 space groups the number of its settings and six 8-character
// slots. Symbols are written without blanks, a bar as "-" before its digit;
// "---" marks a setting whose symbol an earlier one already has, "..." an
// empty slot. Written by tools/make_space_groups.py.
#pragma once

#include <array>
#include <string_view>

namespace dorva {

constexpr int NSPGRP = 230;
constexpr int NSGSET = 6;

struct SpaceGroupSettings {
  int count;
  std::array<std::string_view, NSGSET> symbols;
};

extern const std::array<SpaceGroupSettings, NSPGRP> SGSETT;  // SGSETT[number - 1]

}  // namespace dorva
