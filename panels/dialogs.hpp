// The dialog stack and the common dialogs.
//
// A dialog is a panel drawn over the current screen and a routine that the
// screen calls once for every event while the dialog is open. It pushes its
// id on SCRSTK when it opens, answers STATUS 0 while open, 1 when cancelled
// and 2 when confirmed, and on closing pops the stack and turns the event
// into a redraw of everything (EVTRST).
//
// A screen's loop (run_screen in panels/screen.hpp, which every screen
// runs on), for each event from GETEVT:
//   - a redraw (DEV 3): redraw the screen's panels, then call every dialog on
//     the stack from entry 1 to the top with the same event;
//   - otherwise, when the stack holds an id, only the dialog on top gets the
//     event, and the screen acts on its STATUS (while the HELP box is on top
//     the screen first calls help_topic_from_screen);
//   - otherwise PICPRM and PRCEVT on the screen's panel, then act on mouse
//     events that still carry AUX 1 and a non-zero id, and on keys.
// Refused commands: put the text in message line 2 and call ERRBOX with the
// current event (refuse in panels/screen.hpp). Opening and closing a dialog:
// panels/dialog_kit.hpp; panel layouts: panels/layout.hpp.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "panels/panel.hpp"

namespace dorva {

// Room on the screen stack.
constexpr int MAXSTK = 23;
// Length of a message line.
constexpr int MSGLEN = 80;

// Screen-stack ids of the common dialogs.
constexpr int DLG_ERROR = 10;
constexpr int DLG_ASK = 19;
constexpr int DLG_ABOUT = 21;
constexpr int DLG_HELP = 22;

// Dialog status.
constexpr int DLG_OPEN = 0;
constexpr int DLG_CANCELLED = 1;
constexpr int DLG_CONFIRMED = 2;

// Status of SCRPSH and SCRPOP.
constexpr int STK_OK = 0;
constexpr int STK_FULL = -1;   // a push past the last slot is refused
constexpr int STK_EMPTY = -2;  // a pop of an empty stack is ignored

struct ScreenStack {
  int count = 0;
  std::array<int, MAXSTK> ids{};
};

// The records through which screens and dialogs meet.
struct DialogRecords {
  ScreenStack SCRSTK;
  // Message lines 1..3 (index 0..2), blank-padded to 80: 1 a title or help
  // section, 2 a message, question or help topic, 3 a prompt or default.
  std::array<std::string, 3> MSGLIN{std::string(MSGLEN, ' '), std::string(MSGLEN, ' '),
                                    std::string(MSGLEN, ' ')};
  // The point on which dialogs centre themselves.
  std::array<int, 2> DLGCEN{2047, 1565};
};
inline DialogRecords dialogs;

// Message line K (1..3) := TEXT, blank-padded or cut to 80.
void set_msglin(int k, std::string_view text);
// Message line K without its trailing blanks.
std::string_view msglin_used(int k);
// The id on top of the screen stack, 0 when it is empty.
int top_dialog();

int SCRPSH(int id);
int SCRPOP();
void EVTRST(int& dev, int& value, int& aux);
void CHKBOX(int& state, int& flag, int mode);
void SETLAB(Panel& p, int row, int erase, std::string_view text, int len);

void ERRBOX(int& x, int& y, int& dev, int& value, int& aux, int& status);
void ASKBOX(int& x, int& y, int& dev, int& value, int& aux, int& status);
void HLPDLG(int& x, int& y, int& dev, int& value, int& aux, int& status);
void ABTSCR(int& x, int& y, int& dev, int& value, int& aux, int& status);
void BSYBOX();

// Fills LINES with the text of TOPIC in SECTION of the help file (unit 77),
// word-wrapped to WIDTH at font size SIZE, at most MAXL lines of 128
// characters; NL out. Nothing found: the one not-found line and the bell.
void HLPFND(std::string_view section, std::string_view topic, std::vector<std::string>& lines,
            int maxl, int& nl, int size, int width);

// While the HELP box is open the screen beneath still hit-tests its own
// panel: a press on a row with a text makes that text the requested topic
// (message line 2), anything else "NULL". Presses inside the HELP box belong
// to the box and leave "NULL".
void help_topic_from_screen(const Panel& screen, int x, int y, int dev, int aux);

// Help-file unit and line limits.
constexpr int HLPUNT = 77;
constexpr int HLPBUF = 2000;   // longest help-file line read
constexpr int HLPLIN = 128;    // length of a list line
constexpr int HLPMAX = 100;    // lines of the HELP box
constexpr int ABTMAX = 50;     // lines of the ABOUT screen

// State a common dialog keeps for the whole run.
struct DialogState {
  bool first = true;  // the next call opens the dialog
  Panel panel;
  int focus = 0, cursor = 0, maxlen = PNLTXL, numonly = 0;
};

struct ListState {
  Panel panel;               // the list panel over the list area
  std::vector<std::string> lines;
  int nlines = 0;            // item count
  int vis = 0;               // visible count
  int first = 1;             // first item shown
  std::vector<int> marks;    // selection marks (never set in the help lists)
  int width = 0;             // list width for the wrapping
};

struct CommonDialogs {
  DialogState error, ask, help, busy, about;
  ListState help_list, about_list;
  std::string help_topic = std::string(MSGLEN, ' ');
  bool help_search = false, help_refill = false;
  int about_topic = 0;       // id of the chosen ABOUT area
  bool loaded = false;
};
inline CommonDialogs common_dialogs;

// Loads the common dialogs' panels (again) and closes them; tests use it to
// start from a clean state.
void reset_common_dialogs();

// Rows that the common dialogs and their callers name.
constexpr int ERR_FRAME = 4, ERR_AREA = 6, ERR_TITLE = 9, ERR_TEXT = 10, ERR_OK = 11;
// The ERROR box wraps its message onto up to ERRLIN lines: the first in
// row ERR_TEXT, the others in the rows from ERR_MORE on; the box grows
// downwards for each line beyond the first. ERRROW is its capacity.
constexpr int ERRLIN = 6, ERR_MORE = 12, ERRROW = ERR_MORE + ERRLIN - 1;
// Lines between the top of the message area and the first line, and
// below the last one, in device units.
constexpr int ERR_MARGIN = 30;
constexpr int ASK_FRAME = 4, ASK_TITLE = 9, ASK_TEXT = 10, ASK_OK = 11, ASK_CANCEL = 12;
constexpr int HLP_FRAME = 4, HLP_TITLE = 7, HLP_SCROLL = 8, HLP_AREA = 10, HLP_FIELD = 12,
              HLP_LABEL = 13, HLP_REFORMAT = 15, HLP_DONE = 16;
constexpr int BSY_FRAME = 4, BSY_TITLE = 7, BSY_AREA = 21, BSY_TEXT = 22;
constexpr int ABT_FRAME = 4, ABT_SCROLL = 164, ABT_AREA = 170, ABT_RETURN = 211,
              ABT_GROUP = 166;

// The message the ERROR box shows, its lines joined by blanks (tests).
std::string error_box_message();

// Panel layouts of the common dialogs, centred on (2047, 1565).
Panel error_box_panel();
Panel ask_box_panel();
Panel help_box_panel();
Panel busy_box_panel();
Panel about_panel();

}  // namespace dorva
