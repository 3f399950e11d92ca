// The link to a molecular viewer over X window properties: a registry of
// "window-id name" entries on the root window, and "Comm" message
// properties on each participant's window carrying commands and replies.
#include "graphics/x11/ipc.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/x11/ipc_x.hpp"
#include "graphics/x11/pdb_search.hpp"

namespace dorva {

namespace {

// The state of the link, one per process.
struct IpcLink {
  Display* display = nullptr;
  Window window = 0;
  Window root = 0;
  Atom registry_atom = None;
  Atom comm_atom = None;
  Atom delete_atom = None;
  Atom protocols_atom = None;
  bool started = false;
  // Read once by ipc_init, so it has to be set before that call. When false the link runs and can
  // send, but puts no entry of its own into the registry.
  bool registration = true;
  std::string base_name;
  std::string registered;           // the name actually registered, empty when none
  // It may lag behind the server until a PropertyNotify on the root window makes
  // ipc_property_event read it again.
  std::vector<char> registry;       // cached copy of the registry property
  // While false, the next lookup reads the property from the server instead of trusting the cached
  // bytes.
  bool registry_valid = false;
  int serial = 0;                   // the last serial used
  // A later successful send overwrites this, so a reply to an earlier command no longer matches
  // and is ignored.
  int pending = 0;                  // serial awaiting its reply, 0 when none
  Window pending_target = 0;        // the window that command went to
  int reminders = 0;                // reminders sent for that command
  bool send_failed = false;         // set by the send-time error handler
  bool env_read = false;
  std::string target = std::string(IPC_DEFAULT_TARGET);
  std::string templ = std::string(IPC_DEFAULT_TEMPLATE);
  // Four blanks stand for "nothing sent yet", which also means that a code of four blanks is
  // reported as already sent.
  std::string last_code = "    ";
  Window own_window = 0;            // the window of the stand-alone use
};
IpcLink link;

// Returning lets Xlib carry on, whereas its default handler would end the process. The flag is
// meaningful only after an XSync, because errors arrive asynchronously.
int send_error_handler(Display*, XErrorEvent*) {
  std::fputs("IPC error\n", stderr);
  link.send_failed = true;
  return 0;
}

int quiet_error_handler(Display*, XErrorEvent*) {
  link.send_failed = true;
  return 0;
}

// The connection is gone by now, so the process ends at once with status 1, running no destructors
// or exit handlers that might talk to the server.
int io_error_handler(Display*) {
  std::fputs("*** Fatal X11 I/O Error! ***\n", stderr);
  std::_Exit(1);
}

// One registry entry: the window id and its name, walked within the bytes
// that the server returned (the last entry may lack its NUL).
struct Entry {
  Window window;
  std::string name;
  std::size_t begin, end;  // byte range including the terminator when present
};

// Splits the property at its NUL bytes. The bytes "2a00007 rasmol" with a NUL give window
// 0x2a00007, name "rasmol", begin 0 and end 15, so the next entry starts at 15. Callers use begin
// and end to cut or copy the raw bytes unchanged.
std::vector<Entry> parse_registry(const std::vector<char>& bytes) {
  std::vector<Entry> entries;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t start = i;
    std::size_t stop = i;
    while (stop < bytes.size() && bytes[stop] != '\0') ++stop;
    std::string text(bytes.data() + start, stop - start);
    // Steps over the NUL, or stays at the end of the data when the last entry has none, so that
    // end never passes the size of the array.
    std::size_t next = stop < bytes.size() ? stop + 1 : stop;
    // An entry begins with a hexadecimal number; the walk ends at the first that does not.
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) break;
    std::size_t blank = text.find(' ');
    Entry e;
    e.window = static_cast<Window>(std::strtoul(text.c_str(), nullptr, 16));
    // Only the first blank separates, so a name such as "rasmol #1" keeps its own blank. An entry
    // without a blank gets an empty name.
    e.name = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    e.begin = start;
    e.end = next;
    entries.push_back(std::move(e));
    i = next;
  }
  return entries;
}

// Reads an 8-bit STRING property; false when missing or of another kind.
bool read_string_property(Window w, Atom property, long max_units, bool remove,
                          std::vector<char>& out) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // The limit counts 32-bit units, so 1024 units allow up to 4096 bytes. With remove set, the
  // server reads and deletes in one request, so a message appended afterwards creates the property
  // anew and brings its own event.
  int status = XGetWindowProperty(link.display, w, property, 0, max_units, remove ? True : False,
                                  XA_STRING, &type, &format, &items, &after, &data);
  bool ok = status == Success && type == XA_STRING && format == 8 && data != nullptr;
  // The output is emptied on failure too, so a caller never sees bytes of an earlier read.
  out.clear();
  if (ok) out.assign(reinterpret_cast<char*>(data), reinterpret_cast<char*>(data) + items);
  if (data != nullptr) XFree(data);
  return ok;
}

// Appending keeps messages that the receiver has not read yet. The extra byte sends the
// terminating NUL, which is what separates one message from the next in the property.
void append_message(Window target, const std::string& message) {
  XChangeProperty(link.display, target, link.comm_atom, XA_STRING, 8, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(message.c_str()),
                  static_cast<int>(message.size() + 1));
}

// Whether a window still exists, asked under the send-time error handler.
bool window_exists(Window w) {
  if (w == 0) return false;
  // Flushes out errors of earlier requests while the previous handler is still in place. Without
  // it they would be counted against this window.
  XSync(link.display, False);
  auto previous = XSetErrorHandler(quiet_error_handler);
  link.send_failed = false;
  XWindowAttributes attributes;
  Status ok = XGetWindowAttributes(link.display, w, &attributes);
  XSync(link.display, False);
  XSetErrorHandler(previous);
  bool exists = ok != 0 && !link.send_failed;
  // Leaves the shared flag cleared, so call this before a guarded section that uses the flag, not
  // inside one.
  link.send_failed = false;
  return exists;
}

// Goes by the cached registry when it is valid, so a newcomer is recognised once the root window's
// property event has been handled.
bool in_registry(Window w) {
  if (!link.registry_valid) ipc_read_registry();
  for (const Entry& e : parse_registry(link.registry))
    if (e.window == w) return true;
  return false;
}

std::string hex(unsigned long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lx", value);
  return buffer;
}

// Registration under a server grab: nothing inside waits for another client.
void register_with_grab() {
  // The grab makes reading the registry, checking the name and appending the entry one step for
  // all clients. Without it two programs could both find the same name free.
  XGrabServer(link.display);
  if (ipc_register_name(link.base_name.c_str()) == 1) {
    link.registered = link.base_name;
  } else {
    // If the base name "view" is taken, this tries "view #1" up to "view #9". When all ten are
    // taken, registered stays empty and ipc_close has no entry to remove.
    for (int digit = 1; digit <= 9; ++digit) {
      std::string name = link.base_name + " #" + char('0' + digit);
      if (ipc_register_name(name.c_str()) == 1) {
        link.registered = name;
        break;
      }
    }
  }
  XUngrabServer(link.display);
  // Xlib buffers the ungrab; until it is flushed the server would go on holding up the other
  // clients.
  XFlush(link.display);
}

}  // namespace

// A missing property, or one of another type, leaves the cache empty and marked invalid, so the
// next lookup asks the server again.
int ipc_read_registry() {
  link.registry_valid = read_string_property(link.root, link.registry_atom, IPC_REGISTRY_READ,
                                             false, link.registry);
  if (!link.registry_valid) link.registry.clear();
  return link.registry_valid ? 1 : 0;
}

int ipc_init(Display* display, Window window, const char* base_name) {
  // A second call changes nothing, not even the stored display and window, until ipc_close has
  // cleared the flag.
  if (link.started) return 0;
  if (display == nullptr) return -1;
  link.display = display;
  link.window = window;
  link.root = RootWindow(display, DefaultScreen(display));

  // XSelectInput replaces this client's whole mask, so the present one is read first and extended.
  // Changes on the root window refresh the registry cache; changes on our own window announce
  // messages.
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, link.root, &attributes))
    XSelectInput(display, link.root, attributes.your_event_mask | PropertyChangeMask);
  if (XGetWindowAttributes(display, window, &attributes))
    XSelectInput(display, window, attributes.your_event_mask | PropertyChangeMask);

  std::string name = base_name != nullptr ? base_name : "";
  if (name.size() > std::size_t(IPC_MAX_NAME)) name.resize(IPC_MAX_NAME);
  link.base_name = name;
  link.delete_atom = XInternAtom(display, "WM_DELETE_WINDOW", False);
  link.protocols_atom = XInternAtom(display, "WM_PROTOCOLS", False);
  // Declares that this window takes part in the delete protocol, so that the window manager sends
  // the message which ipc_handle_event answers by closing the link.
  XChangeProperty(display, window, link.protocols_atom, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&link.delete_atom), 1);
  link.registry_atom = XInternAtom(display, "InterpRegistry", False);
  link.comm_atom = XInternAtom(display, "Comm", False);

  // Needs the base name, the root window and the registry atom, so it comes after all of them are
  // set.
  if (link.registration) register_with_grab();
  XSetIOErrorHandler(io_error_handler);
  link.started = true;
  return 0;
}

void ipc_close() {
  if (link.display != nullptr && !link.registered.empty()) {
    // Removing a name reads the registry and writes it back whole. Under the grab no other client
    // can append an entry in between that the rewrite would lose.
    XGrabServer(link.display);
    ipc_remove_name(link.registered.c_str());
    XUngrabServer(link.display);
    XFlush(link.display);
  }
  // The display and window stay stored; only the registration, the cache and the running state are
  // cleared. ipc_close_display relies on this order, since the removal above still needs an open
  // connection.
  link.registered.clear();
  link.registry.clear();
  link.registry_valid = false;
  link.base_name.clear();
  link.started = false;
}

// Returns 1 when the name now belongs to our window, also if it did before, and 0 when another
// window holds it. The caller holds the server grab. The cached copy is not extended here; the
// property event on the root window brings the new entry in.
int ipc_register_name(const char* name) {
  std::string entry = hex(link.window) + " " + name;
  if (ipc_read_registry()) {
    for (const Entry& e : parse_registry(link.registry))
      if (e.name == name) return e.window == link.window ? 1 : 0;
    XChangeProperty(link.display, link.root, link.registry_atom, XA_STRING, 8, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(entry.c_str()),
                    static_cast<int>(entry.size() + 1));
  } else {
    // With no readable registry there is nothing to append to: an append to a property of another
    // type or format would be an X error, so the property is replaced.
    XChangeProperty(link.display, link.root, link.registry_atom, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(entry.c_str()),
                    static_cast<int>(entry.size() + 1));
  }
  return 1;
}

int ipc_remove_name(const char* name) {
  if (!ipc_read_registry()) {
    // A registry that cannot be read as 8-bit text is deleted outright, which lets the next
    // registration start a fresh one.
    XDeleteProperty(link.display, link.root, link.registry_atom);
    return 0;
  }
  for (const Entry& e : parse_registry(link.registry)) {
    if (e.name != name) continue;
    // Joins the bytes before the entry to those after it. Removing an entry with begin 15 and end
    // 30 keeps bytes 0 to 14 and everything from 30 on, terminators included.
    std::vector<char> rest(link.registry.begin(), link.registry.begin() + long(e.begin));
    rest.insert(rest.end(), link.registry.begin() + long(e.end), link.registry.end());
    XChangeProperty(link.display, link.root, link.registry_atom, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(rest.data()),
                    static_cast<int>(rest.size()));
    link.registry = std::move(rest);
    return 1;
  }
  return 0;
}

// The first entry with the name wins. The 0 for an unknown name can be passed straight to
// ipc_send, which returns 0 for it, the IPC_NO_VIEWER result.
Window ipc_lookup_name(const char* name) {
  if (!link.registry_valid) ipc_read_registry();
  for (const Entry& e : parse_registry(link.registry))
    if (e.name == name) return e.window;
  return 0;
}

int ipc_send(Window target, const char* target_name, const char* command) {
  if (target == 0) return 0;
  // The first command to "rasmol" from window 0x2a00007 begins "C 2a00007 1 rasmol|". Window and
  // serial are hexadecimal, and the receiver needs both to send its reply.
  std::string message = "C " + hex(link.window) + " " + hex(unsigned(link.serial + 1)) + " " +
                        target_name + "|" + command;
  // The limit covers the header as well. A header such as "C 2a00007 1f rasmol|" takes 20
  // characters, which leaves 1015 of the 1035 for the command.
  if (message.size() > std::size_t(IPC_MAX_MESSAGE)) return -1;
  if (!window_exists(target)) {
    std::fputs("IPC error\n", stderr);
    return -1;
  }
  // The serial is used up from here on, even if the append fails, so no two attempts share a
  // number. Refusals above this line use none.
  ++link.serial;
  // The window may still vanish after the check above, so the append has its own error handler and
  // the XSync that makes a failure show.
  auto previous = XSetErrorHandler(send_error_handler);
  link.send_failed = false;
  append_message(target, message);
  XSync(link.display, False);
  XSetErrorHandler(previous);
  if (link.send_failed) {
    link.send_failed = false;
    return -1;
  }
  // Recorded only after the server has accepted the append. Clearing the reminder count gives each
  // new command its full set of reminders.
  link.pending = link.serial;
  link.pending_target = target;
  link.reminders = 0;
  return link.serial;
}

// With 50 ms and a limit of 100, the reminders for a command span about five seconds. After that
// the result is -1 although the command may still count as pending.
int ipc_remind_wait_ms() {
  if (!link.started || link.pending == 0 || link.pending_target == 0) return -1;
  return link.reminders < IPC_REMIND_LIMIT ? IPC_REMIND_MS : -1;
}

void ipc_remind() {
  if (ipc_remind_wait_ms() < 0) return;
  ++link.reminders;
  // Appending nothing changes the property all the same: the viewer is told
  // again that its message property holds a command. A window that has gone
  // meanwhile is an error that only ends the reminders.
  XSync(link.display, False);
  auto previous = XSetErrorHandler(quiet_error_handler);
  link.send_failed = false;
  static const unsigned char nothing = 0;
  XChangeProperty(link.display, link.pending_target, link.comm_atom, XA_STRING, 8,
                  PropModeAppend, &nothing, 0);
  XSync(link.display, False);
  XSetErrorHandler(previous);
  // Clearing the target stops the reminders but leaves the serial pending, so ipc_reply_pending
  // goes on returning true.
  if (link.send_failed) link.pending_target = 0;
  link.send_failed = false;
}

// Returns 1 for any event on the two properties of the link, even if nothing could be read, and 0
// for those the caller should treat as not ours.
int ipc_property_event(XPropertyEvent* event) {
  if (event->window == link.root && event->atom == link.registry_atom) {
    ipc_read_registry();
    return 1;
  }
  if (event->window != link.window || event->atom != link.comm_atom) return 0;
  if (event->state != PropertyNewValue) return 1;  // our own deletion of the messages
  std::vector<char> bytes;
  // Reading also deletes the property, which produces the deletion event that the test above
  // passes over.
  if (!read_string_property(link.window, link.comm_atom, IPC_COMM_READ, true, bytes)) return 1;
  std::size_t i = 0;
  // Several messages may have gathered before the event was handled, so all of them are taken
  // here. A last message without its NUL still counts.
  while (i < bytes.size()) {
    std::size_t stop = i;
    while (stop < bytes.size() && bytes[stop] != '\0') ++stop;
    std::string message(bytes.data() + i, stop - i);
    i = stop + 1;
    if (message.size() >= 2 && message[0] == 'C' && message[1] == ' ') {
      unsigned long sender = 0, serial = 0;
      // A command without both numbers cannot be answered and is dropped. Its text is not carried
      // out here; it only gets an acknowledgement.
      if (std::sscanf(message.c_str() + 2, "%lx %lx", &sender, &serial) != 2) continue;
      // Answer only a live window that has registered itself.
      if (!in_registry(static_cast<Window>(sender)) || !window_exists(sender)) continue;
      bool bar = message.find('|') != std::string::npos;
      // "C 2a00007 1f rasmol|[zap]" is answered with "R 1f 0 1" on window 0x2a00007. The last
      // digit tells whether the message contained a bar.
      std::string reply = "R " + hex(serial) + " 0 " + (bar ? "1" : "0");
      auto previous = XSetErrorHandler(send_error_handler);
      append_message(static_cast<Window>(sender), reply);
      XSync(link.display, False);
      XSetErrorHandler(previous);
      link.send_failed = false;
    } else if (message.size() >= 2 && message[0] == 'R' && message[1] == ' ') {
      unsigned long serial = 0;
      int code = 0;
      // The serial alone is enough to match. "R 1f 0 1" settles pending command 31; a late reply
      // to an older serial leaves the present one waiting.
      if (std::sscanf(message.c_str() + 2, "%lx %d", &serial, &code) >= 1 &&
          int(serial) == link.pending)
        link.pending = 0;
    }
  }
  return 1;
}

int ipc_handle_event(XEvent* event) {
  if (!link.started) return 0;
  if (event->type == PropertyNotify) return ipc_property_event(&event->xproperty);
  if (event->type == ClientMessage && event->xclient.format == 32 &&
      event->xclient.message_type == link.protocols_atom &&
      static_cast<Atom>(event->xclient.data.l[0]) == link.delete_atom) {
    // std::exit does not remove the registry entry by itself, so the link is closed first;
    // otherwise the name would stay listed for a dead window.
    ipc_close();
    std::exit(0);
  }
  return 0;
}

// ---- commands for the viewer -------------------------------------------------

bool ipc_expand_template(std::string_view templ, std::string_view path,
                         std::string_view selection, std::size_t max_length, std::string& out) {
  // Inserted text is not scanned again, so a percent sign in the path stays as it is. The template
  // "[load %f]" with "/d/x.ent" gives "[load /d/x.ent]". A lone percent sign at the end vanishes.
  out.clear();
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] != '%') {
      out += templ[i];
    } else if (++i < templ.size()) {
      if (templ[i] == 'f') out += path;
      else if (templ[i] == 's') out += selection;
      else if (templ[i] == '%') out += '%';
    }
    // Checking in every round stops the growth early. On false, out holds a partial command that
    // must not be sent.
    if (out.size() > max_length) return false;
  }
  return true;
}

namespace {

// A PDB code goes into a path and into the viewer's commands: letters and
// digits only.
bool code_is_safe(std::string_view code) {
  // The cast matters for bytes above 127, which may be negative as plain char and are then outside
  // the range that isalnum accepts.
  if (code.size() != 4) return false;
  for (char c : code)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// A path or selection carrying command brackets, quotes or line ends could
// smuggle further commands into the template.
bool text_is_safe(std::string_view text) {
  for (char c : text)
    if (c == '[' || c == ']' || c == '"' || c == '\'' || c == '\n' || c == '\r' || c == '\0')
      return false;
  return true;
}

}  // namespace

int ipc_rasmol_send(std::string_view code, std::string_view selection) {
  if (!link.started) return IPC_NOT_STARTED;
  // The environment is consulted once. Later changes to it take effect only after
  // ipc_reset_sender.
  if (!link.env_read) {
    if (const char* t = std::getenv("RASMOL")) link.target = t;
    if (const char* c = std::getenv("RASMOL_COMMAND")) link.templ = c;
    link.env_read = true;
  }
  if (!code_is_safe(code) || !text_is_safe(selection)) return IPC_NO_FILE;
  std::string path;
  // The path is checked as well as the selection, because its directory part comes from the
  // template list and the home directory, not from the checked code.
  if (!pdb_find_file(code, path) || !text_is_safe(path)) return IPC_NO_FILE;
  std::string command;
  if (!ipc_expand_template(link.templ, path, selection, IPC_MAX_COMMAND, command))
    return IPC_TOO_LONG;
  int result = ipc_send(ipc_lookup_name(link.target.c_str()), link.target.c_str(),
                        command.c_str());
  // Tried when sending failed, as for an entry whose window is gone, but not for 0, where nobody
  // holds the name. The new target is kept for later calls, until ipc_reset_sender.
  if (result < 0 && link.target == IPC_DEFAULT_TARGET) {
    link.target = "rasmol #1";
    std::fprintf(stderr, "IPC failed trying process %s\n", link.target.c_str());
    result = ipc_send(ipc_lookup_name(link.target.c_str()), link.target.c_str(),
                      command.c_str());
  }
  return result;
}

// The result is both returned and stored in the reference. The length is checked before the
// repeated code, so a bad length is reported even for the code sent last.
int ipc_send_pdb(std::string_view code, std::string_view selection, int length, int& result) {
  std::string first4(code.substr(0, 4));
  if (length < 1 || length > 255) {
    result = IPC_BAD_LENGTH;
    return result;
  }
  // Only the code is compared: the same code with another selection is not sent again.
  if (first4 == link.last_code) {
    result = IPC_SAME_CODE;
    return result;
  }
  std::string sel(selection.substr(0, std::min<std::size_t>(selection.size(), length)));
  result = ipc_rasmol_send(first4, sel);
  // Only a code that really went out counts as sent: a retry after the
  // viewer has been started must send again.
  if (result > 0) link.last_code = first4;
  return result;
}

int ipcf_send_pdb(const char* code, const char* selection, const int& length, int& result,
                  int code_length, int selection_length) {
  // The texts are taken by length and need no terminating NUL. Negative lengths count as empty.
  std::string_view c(code, std::size_t(std::max(code_length, 0)));
  std::string_view s(selection, std::size_t(std::max(selection_length, 0)));
  return ipc_send_pdb(c, s, length, result);
}

// Touches the sending side only; the connection, the registration and the registry cache stay as
// they are.
void ipc_reset_sender() {
  link.env_read = false;
  link.target = std::string(IPC_DEFAULT_TARGET);
  link.templ = std::string(IPC_DEFAULT_TEMPLATE);
  link.last_code = "    ";
  link.serial = 0;
  link.pending = 0;
  link.pending_target = 0;
  link.reminders = 0;
}

bool ipc_started() { return link.started; }
std::string ipc_registered_name() { return link.registered; }
int ipc_last_serial() { return link.serial; }
bool ipc_reply_pending() { return link.pending != 0; }
Display* ipc_display() { return link.display; }
Window ipc_window() { return link.window; }

// ---- stand-alone use ---------------------------------------------------------

namespace {

Window open_private(const char* display_name, const char* name, bool registration) {
  Display* display = XOpenDisplay(display_name);
  if (display == nullptr) return 0;
  Window root = RootWindow(display, DefaultScreen(display));
  // The window is never mapped. It exists to hold the message property and to give the link an id
  // that others can write to.
  Window w = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
  // Has to precede ipc_init, which decides by this flag whether to register.
  link.registration = registration;
  link.own_window = w;
  ipc_init(display, w, name);
  return w;
}

}  // namespace

Window ipc_open_display(const char* display_name, const char* name) {
  return open_private(display_name, name, true);
}

Window ipc_open_quiet(const char* display_name, const char* name) {
  return open_private(display_name, name, false);
}

void ipc_close_display() {
  Display* display = link.display;
  // The registry entry is removed over this connection, so this must come before XCloseDisplay.
  ipc_close();
  if (display != nullptr) {
    if (link.own_window != 0) XDestroyWindow(display, link.own_window);
    XCloseDisplay(display);
  }
  link.display = nullptr;
  link.own_window = 0;
  // Undoes the effect of ipc_open_quiet, so that a later ipc_init registers again.
  link.registration = true;
}

int ipc_check_registry(const char* only_name) {
  if (link.display == nullptr || !ipc_read_registry()) return 0;
  std::vector<char> kept;
  for (const Entry& e : parse_registry(link.registry)) {
    bool probe = only_name == nullptr || e.name == only_name;
    // Entries that are not probed count as alive, so checking a single name leaves the others in
    // the registry.
    bool alive = true;
    if (probe) {
      auto previous = XSetErrorHandler(send_error_handler);
      link.send_failed = false;
      // Any request that names the window would do as a probe: for a dead id the server reports an
      // error, which the XSync brings in before the flag is read.
      XRaiseWindow(link.display, e.window);
      XSync(link.display, False);
      XSetErrorHandler(previous);
      alive = !link.send_failed;
      link.send_failed = false;
      if (alive) std::printf("Window %lx (%s) OK.\n", e.window, e.name.c_str());
      else std::printf("BadWindow %lx (%s) removed\n", e.window, e.name.c_str());
    }
    // Copies the raw bytes with their terminator, so kept entries stay exactly as their owners
    // wrote them.
    if (alive) kept.insert(kept.end(), link.registry.begin() + long(e.begin),
                           link.registry.begin() + long(e.end));
  }
  XChangeProperty(link.display, link.root, link.registry_atom, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kept.data()),
                  static_cast<int>(kept.size()));
  XFlush(link.display);
  link.registry = std::move(kept);
  return 1;
}

}  // namespace dorva
