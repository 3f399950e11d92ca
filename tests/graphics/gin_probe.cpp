// Runs inside a terminal emulator in 4014 mode: draws a screen through the
// GL library on standard output, asks for a cursor report with GLGXYS and
// writes what came back ("IX IY |text|") into the file named by argv[1].
#include <cstdio>
#include <fstream>
#include <string>

#include "frame/units.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/graphics.hpp"

int main(int argc, char** argv) {
  using namespace dorva;
  if (argc < 2) return 2;
  std::string result = argv[1];
  gl_frame::trmwrd() = 0x800;
  gl_frame::terminal_chosen();
  gl_frame::set_unit_name(32, result + ".nofig");
  GLINIT(6, 5, 1);
  GLBLEN(80);
  GLCLR();
  GLRCTI(1000, 1000, 2000, 2000);
  GLCHAR(2500, 2500, "POINT AND PRESS A KEY", 1);
  GLBWRT();
  std::ofstream(result + ".ready") << "ready\n";
  int ix = -1, iy = -1;
  std::string text(80, ' ');
  GLGXYS(ix, iy, text, 1);
  auto e = text.find_last_not_of(' ');
  std::ofstream(result) << ix << " " << iy << " |" << (e == std::string::npos ? "" : text.substr(0, e + 1))
                        << "|\n";
  unit_close_all();
  return 0;
}
