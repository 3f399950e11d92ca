// Routines of higher subsystems that the frame calls (the bell, a typed
// line, the graphics query, the database library, the column files, the X
// window). The frame sits at the bottom of the library stack, so it reaches
// them through this record, which the program fills at start-up; an empty
// entry is skipped.
#pragma once

#include <string>

namespace dorva {

struct FrameLinks {
  void (*GLBELL)() = nullptr;
  void (*GETSTR)(int unit, std::string& text, int nchar, int translate) = nullptr;
  int (*GLQINI)() = nullptr;
  void (*zelf_init)() = nullptr;
  void (*zelf_exit)() = nullptr;
  int (*U200)(int& operation) = nullptr;
  int (*CLSSCR)() = nullptr;
  void (*xdclose)() = nullptr;
};
inline FrameLinks links;

}  // namespace dorva
