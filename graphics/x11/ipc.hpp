// Handing a PDB entry to a running molecular viewer: the part of the link
// that the rest of the program calls. No Xlib types here.
#pragma once

#include <string_view>

namespace dorva {

// Result codes of ipc_send_pdb beside a positive message serial.
constexpr int IPC_SAME_CODE = 1;       // the code equals the last one sent; nothing sent
constexpr int IPC_NO_VIEWER = 0;       // nobody registered under the target name
constexpr int IPC_SEND_FAILED = -1;    // X error while sending
constexpr int IPC_NO_FILE = -2;        // no PDB file found (or a code or path refused)
constexpr int IPC_NOT_STARTED = -3;    // the link is not running
constexpr int IPC_BAD_LENGTH = -4;     // selection length outside 1..255
constexpr int IPC_TOO_LONG = -5;       // the expanded command does not fit

constexpr std::string_view IPC_DEFAULT_TARGET = "rasmol";
constexpr std::string_view IPC_DEFAULT_TEMPLATE =
    "[zap][load %f][select %s][echo %s are selected][wireframe 80]";

// Sends the viewer the load-and-select command for a 4-character PDB code.
int ipc_send_pdb(std::string_view code, std::string_view selection, int length, int& result);
// The same with the text lengths given separately, as the viewer screen calls it.
int ipcf_send_pdb(const char* code, const char* selection, const int& length, int& result,
                  int code_length, int selection_length);
// Builds the command from the template and sends it: serial, 0, -1, -2, -3, -5.
int ipc_rasmol_send(std::string_view code, std::string_view selection);

// Expands a command template: %f the path, %s the selection, %% a percent
// sign; other escapes vanish. False when the result would exceed max_length.
bool ipc_expand_template(std::string_view templ, std::string_view path,
                         std::string_view selection, std::size_t max_length, std::string& out);

// Forget the environment and the last code sent (tests start afresh).
void ipc_reset_sender();

}  // namespace dorva
