// The X side of the link to a molecular viewer on the same display: a
// registry of names on the root window and a message property on each
// participant's window. Only code under graphics/x11/ includes this header.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace dorva {

constexpr int IPC_MAX_COMMAND = 1023;   // expanded command text
constexpr int IPC_MAX_MESSAGE = 1035;   // "C %x %x %s|%s" with its command
constexpr int IPC_MAX_NAME = 255;       // base name and registered name
constexpr long IPC_REGISTRY_READ = 100000;  // 32-bit units read of the registry
constexpr long IPC_COMM_READ = 1024;        // 32-bit units read of a message property
// A viewer that has registered may not yet read its message property: a
// command it has not answered is pointed out to it again every
// IPC_REMIND_MS milliseconds, at most IPC_REMIND_LIMIT times.
constexpr int IPC_REMIND_MS = 50;
constexpr int IPC_REMIND_LIMIT = 100;

// Starts the link once: property events, atoms, WM_PROTOCOLS, registration
// under `base_name`. 0 on success (also when already started).
int ipc_init(Display* display, Window window, const char* base_name);
// Removes the registered name (under a server grab) and stops the link.
void ipc_close();
// Handles an event the driver does not translate: 1 when it was the link's.
// The window manager's delete message closes the link and ends the process.
int ipc_handle_event(XEvent* event);
int ipc_property_event(XPropertyEvent* event);

int ipc_send(Window target, const char* target_name, const char* command);
// Milliseconds the driver's wait for events may last before ipc_remind is
// due: IPC_REMIND_MS while a command waits for its answer, else -1 (no limit).
int ipc_remind_wait_ms();
// Points the viewer once more to the unanswered command in its message
// property (an empty append, which it sees as a change of that property).
void ipc_remind();
Window ipc_lookup_name(const char* name);
int ipc_register_name(const char* name);
int ipc_remove_name(const char* name);
int ipc_read_registry();

// Stand-alone use: a private unmapped window on a named display.
Window ipc_open_display(const char* display_name, const char* name);
Window ipc_open_quiet(const char* display_name, const char* name);
void ipc_close_display();
// Probes every registry entry (or those of one name) and drops dead windows.
int ipc_check_registry(const char* only_name = nullptr);

// State queries for the program and its tests.
bool ipc_started();
std::string ipc_registered_name();
int ipc_last_serial();
bool ipc_reply_pending();
Display* ipc_display();
Window ipc_window();

}  // namespace dorva
