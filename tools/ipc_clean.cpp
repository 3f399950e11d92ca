// Removes stale names from the viewer-link registry of a display:
//   dorva-ipc-clean -name NAME [-disp DISPLAY] [-all]
// -all removes "NAME #1" .. "NAME #9" instead of NAME itself. Each removal
// runs under a server grab so that programs starting at the same moment keep
// their entries. Status -1 without -name, -2 when the display cannot be opened.
#include <X11/Xlib.h>

#include <cstring>
#include <string>

#include "frame/system.hpp"
#include "graphics/x11/ipc_x.hpp"

int main(int argc, char** argv) {
  dorva::runtime_signals();
  const char* display_name = nullptr;
  const char* name = nullptr;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-disp") == 0 && i + 1 < argc) display_name = argv[++i];
    else if (std::strcmp(argv[i], "-name") == 0 && i + 1 < argc) name = argv[++i];
    else if (std::strcmp(argv[i], "-all") == 0) all = true;
  }
  if (name == nullptr) return -1;
  if (dorva::ipc_open_quiet(display_name, "dorva-ipc-clean") == 0) return -2;
  Display* display = dorva::ipc_display();
  auto remove = [&](const std::string& n) {
    XGrabServer(display);
    dorva::ipc_remove_name(n.c_str());
    XUngrabServer(display);
    XFlush(display);
  };
  if (all) {
    for (int digit = 1; digit <= 9; ++digit) remove(std::string(name) + " #" + char('0' + digit));
  } else {
    remove(name);
  }
  dorva::ipc_close_display();
  return 0;
}
