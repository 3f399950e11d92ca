// Program entry: keeps the command line, installs the run time's signal
// handlers, connects the frame to the routines of the other subsystems and
// hands over to the main program.
#include "db/db.hpp"
#include "frame/frame.hpp"
#include "graphics/graphics.hpp"
#include "tables/table_store.hpp"

namespace dorva {
[[noreturn]] void MAINPG();
}

int main(int argc, char** argv) {
  using namespace dorva;
  command_line.assign(argv + 1, argv + argc);
  runtime_signals();
  gl_fill_frame_links();
  links.zelf_init = &zelf_init;
  links.zelf_exit = &zelf_exit;
  links.U200 = &U200;
  links.CLSSCR = &CLSSCR;
  MAINPG();
}
