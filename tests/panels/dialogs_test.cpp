// The dialog stack, the ERROR, confirmation, HELP and ABOUT boxes and the
// help-file search, driven as a screen drives them (on the terminal, where a
// press on a push button acts at once).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/x11/xdriver.hpp"
#include "harness_terminal.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

using test::TerminalUi;

std::string help_fixture() { return std::string(DORVA_TEST_DATA) + "/panels/dorva.hlp"; }

void open_help_file(const std::string& path) {
  unit_close(HLPUNT);
  OpenSpec s;
  s.file = path;
  s.status = "OLD";
  ASSERT_EQ(unit_open(HLPUNT, s), 0) << path;
}

std::string trimmed(std::string_view s) { return std::string(used_part(s)); }

// The centre of a row's box: where a user clicks it.
void centre(const Panel& p, int row, int& x, int& y) {
  x = (p(row, COL_X1) + p(row, COL_X2)) / 2;
  y = (p(row, COL_Y1) + p(row, COL_Y2)) / 2;
}

// One event for a dialog routine.
struct Ev {
  int x = 0, y = 0, dev = 0, value = 0, aux = 0;
  static Ev press(int x, int y) { return {x, y, EV_MOUSE, BTN_LEFT, 1}; }
  static Ev key(int ch) { return {0, 0, EV_KEY, KEY_CHAR, ch}; }
};

using Dialog = void (*)(int&, int&, int&, int&, int&, int&);
int call(Dialog d, Ev& e) {
  int status = -1;
  d(e.x, e.y, e.dev, e.value, e.aux, status);
  return status;
}

TEST(UiScreenStack, RefusesPastItsSlotsAndIgnoresEmptyPops) {
  dialogs = DialogRecords{};
  for (int k = 1; k <= MAXSTK; ++k) EXPECT_EQ(SCRPSH(100 + k), STK_OK);
  EXPECT_EQ(SCRPSH(999), STK_FULL);
  EXPECT_EQ(dialogs.SCRSTK.count, MAXSTK);
  EXPECT_EQ(top_dialog(), 100 + MAXSTK);
  for (int k = 1; k <= MAXSTK; ++k) EXPECT_EQ(SCRPOP(), STK_OK);
  EXPECT_EQ(SCRPOP(), STK_EMPTY);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(SCRPSH(10), STK_OK);
  EXPECT_EQ(dialogs.SCRSTK.ids[0], 10);
}

TEST(UiSmallRoutines, CheckStatesAndEventReset) {
  struct Case {
    int state, flag;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 0}, Case{4, 0}}) {
    int state = c.state, flag = -1;
    CHKBOX(state, flag, 1);
    EXPECT_EQ(flag, c.flag) << c.state;
  }
  int state = 3, flag = 1;
  CHKBOX(state, flag, 2);
  EXPECT_EQ(state, 1);
  flag = 0;
  CHKBOX(state, flag, 2);
  EXPECT_EQ(state, 0);
  int dev = 2, value = 103, aux = 1;
  EVTRST(dev, value, aux);
  EXPECT_EQ(dev, 3);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(aux, 0);
}

class UiDialogs : public TerminalUi {};

// The ERROR box shows every message whole: wrapped onto lines that fit its
// message area, the box growing downwards for the lines beyond the first
// and still centred across on the dialog centre. The messages are those
// that the box used to cut, and one word longer than a line.
TEST_F(UiDialogs, ErrorBoxShowsTheWholeMessageRingsOnceAndClosesOnReturn) {
  const std::string messages[] = {
      "Too few rows",
      "Refcode AAWICX not found in the database",
      "(X Max - X Min)/20 < X Inc. < (X Max - X Min)",
      "Corr/Cov requires 2+ numerical parameters.",
      "*FRMTOK* Invalid number/parameter:1.5E3",
      std::string(80, 'M'),
  };
  for (const std::string& m : messages) {
    SCOPED_TRACE(m);
    set_msglin(2, m);
    Ev e = Ev::press(10, 10);
    EXPECT_EQ(call(ERRBOX, e), DLG_OPEN);
    EXPECT_EQ(top_dialog(), DLG_ERROR);
    EXPECT_EQ(bells(), 1);
    const Panel& p = common_dialogs.error.panel;
    EXPECT_EQ(test_support::without_breaks(error_box_message()), test_support::without_breaks(m));
    const int width = p(ERR_AREA, COL_X2) - p(ERR_AREA, COL_X1) - 20;
    int lines = 0;
    for (int r : {ERR_TEXT, 12, 13, 14, 15, 16}) {
      if (p(r, COL_TYPE) != PRM_TEXT) break;
      ++lines;
      EXPECT_LE(tw(p(r, COL_COUNT)), width) << "row " << r;
      // Each line stands inside the message area, above the OK button.
      EXPECT_LT(p(r, COL_Y1) + TXTHGT(56) / 2, p(ERR_AREA, COL_Y1)) << "row " << r;
      EXPECT_GT(p(r, COL_Y1) - TXTHGT(56) / 2, p(ERR_AREA, COL_Y2)) << "row " << r;
      EXPECT_EQ(p(r, COL_COLOUR), 2);
    }
    EXPECT_GE(lines, m.size() > 20 ? 2 : 1);
    EXPECT_LT(p(ERR_OK, COL_Y1), p(ERR_AREA, COL_Y2));
    EXPECT_GT(p(ERR_OK, COL_Y2), p(ERR_FRAME, COL_Y2));
    // Centred across on the dialog centre.
    EXPECT_EQ((p(ERR_FRAME, COL_X1) + p(ERR_FRAME, COL_X2)) / 2, 2047);

    // A press on nothing keeps it open; Return closes it.
    Ev miss = Ev::press(10, 10);
    EXPECT_EQ(call(ERRBOX, miss), DLG_OPEN);
    Ev ret = Ev::key(CHR_RETURN);
    EXPECT_EQ(call(ERRBOX, ret), DLG_CONFIRMED);
    EXPECT_EQ(ret.dev, EV_REDRAW);
    EXPECT_EQ(ret.value, -1);
    EXPECT_EQ(ret.aux, 0);
    EXPECT_EQ(dialogs.SCRSTK.count, 0);
    EXPECT_EQ(bells(), 0);
  }
  // A short message after a long one: the box is its own size again.
  const Panel first = error_box_panel();
  set_msglin(2, "Too few rows");
  Ev e = Ev::press(10, 10);
  call(ERRBOX, e);
  const Panel& p = common_dialogs.error.panel;
  EXPECT_EQ(p(ERR_FRAME, COL_Y1) - p(ERR_FRAME, COL_Y2), first(ERR_FRAME, COL_Y1) - first(ERR_FRAME, COL_Y2));
  EXPECT_EQ(p(12, COL_TYPE), PRM_END);
}

TEST_F(UiDialogs, ConfirmationBoxAnswers) {
  set_msglin(1, "QUIT FROM DORVA");
  set_msglin(2, "Are you sure?");
  Ev e = Ev::press(0, 0);
  EXPECT_EQ(call(ASKBOX, e), DLG_OPEN);
  const Panel& p = common_dialogs.ask.panel;
  EXPECT_EQ(p.row_text(ASK_TITLE), "QUIT FROM DORVA");
  EXPECT_EQ(p.row_text(ASK_TEXT), "Are you sure?");
  EXPECT_EQ(bells(), 1);
  int x = 0, y = 0;
  centre(p, ASK_CANCEL, x, y);
  Ev cancel = Ev::press(x, y);
  EXPECT_EQ(call(ASKBOX, cancel), DLG_CANCELLED);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);

  Ev again = Ev::press(0, 0);
  EXPECT_EQ(call(ASKBOX, again), DLG_OPEN);
  centre(common_dialogs.ask.panel, ASK_OK, x, y);
  Ev ok = Ev::press(x, y);
  EXPECT_EQ(call(ASKBOX, ok), DLG_CONFIRMED);
  EXPECT_EQ(ok.dev, EV_REDRAW);
}

TEST_F(UiDialogs, ErrorOnTopOfARefusingDialog) {
  // A dialog (id 15) refuses a value: it opens the ERROR box on top.
  SCRPSH(15);
  set_msglin(2, "10 < Text size < 150");
  Ev e = Ev::press(0, 0);
  call(ERRBOX, e);
  ASSERT_EQ(dialogs.SCRSTK.count, 2);
  EXPECT_EQ(dialogs.SCRSTK.ids[0], 15);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  int x = 0, y = 0;
  centre(common_dialogs.error.panel, ERR_OK, x, y);
  Ev ok = Ev::press(x, y);
  EXPECT_EQ(call(ERRBOX, ok), DLG_CONFIRMED);
  EXPECT_EQ(top_dialog(), 15);
  EXPECT_EQ(ok.dev, EV_REDRAW);  // the first dialog is redrawn under it
}

class UiHelpFile : public TerminalUi {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    open_help_file(help_fixture());
  }
  void TearDown() override {
    unit_close(HLPUNT);
    TerminalUi::TearDown();
  }
  std::vector<std::string> find(std::string_view section, std::string_view topic,
                                int maxl = HLPMAX, int width = 3000) {
    std::vector<std::string> lines;
    int nl = -1;
    HLPFND(section, topic, lines, maxl, nl, 56, width);
    EXPECT_EQ(nl, static_cast<int>(lines.size()));
    for (std::string& s : lines) {
      EXPECT_EQ(s.size(), static_cast<std::size_t>(HLPLIN));
      s = trimmed(s);
    }
    return lines;
  }
};

TEST_F(UiHelpFile, SectionsByPrefixTopicsExactly) {
  struct Case {
    const char* section;
    const char* topic;
    const char* first_line;  // nullptr: not found
  };
  const Case cases[] = {
      {"SPREADSHEET", "Histogram", "Draws a histogram of the first selected parameter."},
      {"SPREAD", "Histogram", "Draws a histogram of the first selected parameter."},
      {"PLOT", "Axes", "Axes are set in the axes dialog."},  // "@PLOTTING" comes first
      {"PLOT", "Plot", nullptr},                             // only PLOTTING is searched
      {"SPREADSHEET", "Second", nullptr},                    // only the first section
      {"SPREADSHEET", "histogram", nullptr},                 // case counts
      {"SPREADSHEET", "Histo", nullptr},                     // topics are whole names
      {"ABOUT", "Hardcopy", "Pages are written as PostScript or EPS files."},
      {"NOSUCH", "Histogram", nullptr},
  };
  for (const Case& c : cases) {
    auto lines = find(c.section, c.topic);
    ASSERT_FALSE(lines.empty());
    if (c.first_line) {
      EXPECT_EQ(lines[0], c.first_line) << c.section << "/" << c.topic;
      EXPECT_EQ(bells(), 0);
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], std::string("Sorry, no documentation available for <") + c.topic + ">.")
          << c.section << "/" << c.topic;
      EXPECT_EQ(bells(), 1);
    }
  }
  // A topic ends at the next topic line, the last one at the end of the file.
  EXPECT_EQ(find("SPREADSHEET", "Histogram").size(), 2u);
  auto last = find("ABOUT", "Hardcopy");
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[1], "  Indented line kept.");
  // Trailing blanks of the requested names do not count.
  EXPECT_EQ(find("ABOUT   ", "Table    ").size(), 1u);
  // At most the lines asked for.
  EXPECT_EQ(find("SPREADSHEET", "Histogram", 1).size(), 1u);
}

// Without a help file (none beside the job, or one that could not be
// read) every request, from HELP or ABOUT, says that no documentation is
// available, with the bell.
TEST_F(UiHelpFile, WithoutAHelpFileNoDocumentationIsAvailable) {
  unit_close(HLPUNT);
  for (const char* section : {"SPREADSHEET", "ABOUT"}) {
    SCOPED_TRACE(section);
    auto lines = find(section, "Histogram");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Sorry, no documentation available (no help file).");
    EXPECT_EQ(bells(), 1);
  }
}

// The demo job's help file answers every area of the ABOUT screen, so a
// first ABOUT shows text rather than the bell and the not-found line.
TEST_F(UiHelpFile, DemoHelpFileHasEveryAboutTopic) {
  unit_close(HLPUNT);
  open_help_file(std::string(DORVA_TEST_DATA) + "/../../examples/demo/demo.hlp");
  for (const char* topic : {"Table", "Spreadsheet", "Plot", "View Aser", "PostScript Editor", "Hardcopy"}) {
    SCOPED_TRACE(topic);
    auto lines = find("ABOUT", topic);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].find("Sorry"), std::string::npos) << lines[0];
    EXPECT_EQ(bells(), 0);
  }
}

TEST_F(UiHelpFile, LongLinesAreReadAndCopiedWithinBounds) {
  std::string path = std::string(DORVA_BINARY_DIR) + "/panels_ui_long.hlp";
  {
    std::ofstream out(path);
    out << "@LONG\n#Words\n";
    for (int k = 0; k < 700; ++k) out << "abc ";  // 2800 characters of words
    out << "\n#Solid\n" << std::string(2500, 'x') << "\n";
  }
  open_help_file(path);
  // A narrow terminal font lets 128 characters fit a width of 7000.
  for (const char* topic : {"Words", "Solid"}) {
    auto lines = find("LONG", topic, HLPMAX, 7000);
    ASSERT_FALSE(lines.empty()) << topic;
    std::size_t total = 0;
    for (const std::string& s : lines) {
      EXPECT_LE(s.size(), static_cast<std::size_t>(HLPLIN));
      total += s.size();
    }
    // Nothing beyond the 2000 characters of the read buffer arrives.
    EXPECT_LE(total, 2000u + lines.size()) << topic;
  }
  std::remove(path.c_str());
}

TEST_F(UiHelpFile, HelpBoxSearchesScrollsAndCloses) {
  set_msglin(1, "SPREADSHEET");
  set_msglin(2, "Histogram");
  Ev open = Ev::press(0, 0);
  EXPECT_EQ(call(HLPDLG, open), DLG_OPEN);
  EXPECT_EQ(top_dialog(), DLG_HELP);
  const CommonDialogs& c = common_dialogs;
  // Two lines of text, wrapped to the list's width in the terminal's font.
  EXPECT_GE(c.help_list.nlines, 2);
  EXPECT_EQ(trimmed(c.help_list.panel.row_text(3)).rfind("Draws a histogram of the first", 0), 0u);
  EXPECT_EQ(c.help_list.vis, 24);
  EXPECT_EQ(c.help.panel.row_text(HLP_FIELD), "Histogram");
  EXPECT_EQ(msglin_used(2), "NULL");
  EXPECT_EQ(c.help.panel(HLP_SCROLL, COL_STATE), ST_DIM_OFF);  // everything visible

  // Typing a new subject into the field and pressing Return searches it.
  int x = 0, y = 0;
  centre(c.help.panel, HLP_FIELD, x, y);
  Ev focus = Ev::press(x + 2000, y);  // right of the text: the cursor at its end
  focus.x = c.help.panel(HLP_FIELD, COL_X2) - 5;
  call(HLPDLG, focus);
  EXPECT_EQ(c.help.focus, HLP_FIELD);
  for (int k = 0; k < 9; ++k) {
    Ev bs = Ev::key(CHR_BACKSPACE);
    call(HLPDLG, bs);
  }
  for (char ch : std::string("Plot")) {
    Ev k = Ev::key(ch);
    call(HLPDLG, k);
  }
  Ev ret = Ev::key(CHR_RETURN);
  EXPECT_EQ(call(HLPDLG, ret), DLG_OPEN);
  EXPECT_EQ(trimmed(c.help_list.panel.row_text(3)), "The spreadsheet's own words on plots.");
  EXPECT_EQ(c.help.focus, 0);

  // DONE closes it.
  centre(c.help.panel, HLP_DONE, x, y);
  Ev done = Ev::press(x, y);
  EXPECT_EQ(call(HLPDLG, done), DLG_CONFIRMED);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
  EXPECT_EQ(done.dev, EV_REDRAW);
}

TEST_F(UiHelpFile, HelpListScrolls) {
  set_msglin(1, "SPREADSHEET");
  set_msglin(2, "Long");
  Ev open = Ev::press(0, 0);
  call(HLPDLG, open);
  const CommonDialogs& c = common_dialogs;
  const Panel& p = c.help.panel;
  ASSERT_EQ(c.help_list.nlines, 40);
  ASSERT_EQ(c.help_list.vis, 24);
  EXPECT_EQ(p(HLP_SCROLL, COL_STATE), ST_OFF);
  int x = (p(HLP_SCROLL, COL_X1) + p(HLP_SCROLL, COL_X2)) / 2;
  int e = p(HLP_SCROLL, COL_X2) - p(HLP_SCROLL, COL_X1);
  // The bottom arrow: one line on, the list refilled and the thumb moved.
  int thumb = p(HLP_SCROLL, COL_COUNT);
  Ev down = Ev::press(x, p(HLP_SCROLL, COL_Y2) + e / 2);
  call(HLPDLG, down);
  EXPECT_EQ(c.help_list.first, 2);
  EXPECT_EQ(trimmed(c.help_list.panel.row_text(3)), "Line 02 of a topic longer than the list.");
  EXPECT_GT(p(HLP_SCROLL, COL_COUNT), thumb);
  // Paging below the thumb stops at the last first line.
  Ev page = Ev::press(x, p(HLP_SCROLL, COL_Y2) + e + 10);
  call(HLPDLG, page);
  EXPECT_EQ(c.help_list.first, 40 - 24 + 1);
  EXPECT_EQ(bells(), 0);
  call(HLPDLG, page);  // nothing left to show: the bell
  EXPECT_EQ(bells(), 1);
  // A redraw searches again from the first line.
  Ev redraw{0, 0, EV_REDRAW, -1, XD_REDRAW};
  call(HLPDLG, redraw);
  EXPECT_EQ(c.help_list.first, 1);
}

TEST_F(UiHelpFile, ScreenBeneathTheHelpBoxGivesTopicsOnlyOutsideIt) {
  set_msglin(1, "SPREADSHEET");
  set_msglin(2, "Histogram");
  Ev open = Ev::press(0, 0);
  call(HLPDLG, open);
  const Panel& hp = common_dialogs.help.panel;
  int dx = 0, dy = 0;
  centre(hp, HLP_DONE, dx, dy);

  // The screen: a captioned button right under DONE, another outside the box.
  Panel screen(6, 2);
  screen.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 15, 0, 3130, 4095, 0});
  screen.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1});
  screen.set_row(3, {PRM_BUTTON, 0, 3, 0, 0, 15, dx - 100, dy + 50, dx + 100, dy - 50, 56, 4, 1});
  screen.set_row(4, {PRM_BUTTON, 0, 4, 0, 0, 15, 10, 3100, 400, 3000, 56, 4, 2});
  screen.set_text(1, "Hide");
  screen.set_text(2, "Plot");

  // A press on DONE belongs to the box: no topic, and the box closes.
  help_topic_from_screen(screen, dx, dy, EV_MOUSE, 1);
  EXPECT_EQ(msglin_used(2), "NULL");
  Ev done = Ev::press(dx, dy);
  EXPECT_EQ(call(HLPDLG, done), DLG_CONFIRMED);

  // Open again; a press on the screen's button outside asks for its topic.
  set_msglin(2, "Histogram");
  Ev again = Ev::press(0, 0);
  call(HLPDLG, again);
  help_topic_from_screen(screen, 200, 3050, EV_MOUSE, 1);
  EXPECT_EQ(msglin_used(2), "Plot");
  Ev ask = Ev::press(200, 3050);
  EXPECT_EQ(call(HLPDLG, ask), DLG_OPEN);
  EXPECT_EQ(trimmed(common_dialogs.help_list.panel.row_text(3)),
            "The spreadsheet's own words on plots.");
  EXPECT_EQ(msglin_used(2), "NULL");
  // Presses on nothing with a text leave "NULL".
  help_topic_from_screen(screen, 2000, 100, EV_MOUSE, 1);
  EXPECT_EQ(msglin_used(2), "NULL");
}

TEST_F(UiHelpFile, AboutScreenTopics) {
  Ev open = Ev::press(0, 0);
  EXPECT_EQ(call(ABTSCR, open), DLG_OPEN);
  EXPECT_EQ(top_dialog(), DLG_ABOUT);
  const CommonDialogs& c = common_dialogs;
  const Panel& p = c.about.panel;
  // The help file has no ABOUT topic "Spreadsheet": the not-found line.
  EXPECT_EQ(trimmed(c.about_list.panel.row_text(3)),
            "Sorry, no documentation available for <Spreadsheet>.");
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(p(166, COL_COLOUR), 2);

  // The chosen area again: no colour change, no search, but its topic word.
  int x = 0, y = 0;
  centre(p, 166, x, y);
  set_msglin(2, "NULL");
  Ev same = Ev::press(x, y);
  call(ABTSCR, same);
  EXPECT_EQ(msglin_used(2), "Spreadsheet");
  EXPECT_EQ(bells(), 0);

  // Another area: recoloured and searched.
  centre(p, 172, x, y);
  Ev table = Ev::press(x, y);
  call(ABTSCR, table);
  EXPECT_EQ(p(166, COL_COLOUR), 0);
  EXPECT_EQ(p(172, COL_COLOUR), 2);
  EXPECT_EQ(msglin_used(2), "Table");
  EXPECT_EQ(trimmed(c.about_list.panel.row_text(3)),
            "The table file holds one row per fragment hit.");

  centre(p, ABT_RETURN, x, y);
  Ev ret = Ev::press(x, y);
  EXPECT_EQ(call(ABTSCR, ret), DLG_CONFIRMED);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
}

// The busy notice: message line 2 cut to its area, the area greyed, the box
// centred on the dialog centre and drawn at once, nothing pushed.
TEST_F(UiDialogs, BusyNoticeShowsTheMessageAndTakesNoPlaceOnTheStack) {
  dialogs.DLGCEN = {1500, 1000};
  set_msglin(2, std::string(60, 'S'));
  BSYBOX();
  const Panel& p = common_dialogs.busy.panel;
  const int width = p(BSY_AREA, COL_X2) - p(BSY_AREA, COL_X1);
  const int n = p(BSY_TEXT, COL_COUNT);
  EXPECT_LE(tw(n), width);
  EXPECT_GT(tw(n + 1), width);
  EXPECT_EQ(p.row_text(BSY_TEXT), std::string(static_cast<std::size_t>(n), 'S'));
  EXPECT_EQ(p(BSY_AREA, COL_COLOUR), 15);
  EXPECT_EQ((p(BSY_FRAME, COL_X1) + p(BSY_FRAME, COL_X2)) / 2, 1500);
  EXPECT_EQ((p(BSY_FRAME, COL_Y1) + p(BSY_FRAME, COL_Y2)) / 2, 1000);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
  // A short message whole, without trailing blanks.
  set_msglin(2, "Saving...");
  BSYBOX();
  EXPECT_EQ(p.row_text(BSY_TEXT), "Saving...");
}

// The common boxes' panels: capacity, texts and the rows that their code
// and their callers name, with the types and ids those rows must have.
TEST(UiDialogLayouts, CommonPanelsCarryTheirNamedRows) {
  struct Box {
    const char* name;
    Panel p;
    int rows;
    std::vector<std::string> texts;
  };
  const Box boxes[] = {
      {"error", error_box_panel(), ERRROW, {"ERROR", "ERROR-ERROR", "OK"}},
      {"ask", ask_box_panel(), 13, {"QUESTION?", "ATTENTION-ATTENTION", "OK", "CANCEL"}},
      {"help", help_box_panel(), 17, {"HELP!", "Help...", "Subject", "Re-Format", "DONE"}},
      {"busy", busy_box_panel(), 23, {"CLUNK, WHIRR...", "Talk amongst yourselves...."}},
      {"about", about_panel(), 229, {"ABOUT DORVA v2.1"}},
  };
  for (const Box& b : boxes) {
    EXPECT_EQ(b.p.rows(), b.rows) << b.name;
    EXPECT_EQ(b.p.text_len(), 80) << b.name;
    for (std::size_t k = 0; k < b.texts.size(); ++k)
      EXPECT_EQ(trimmed(b.p.text(static_cast<int>(k) + 1)), b.texts[k]) << b.name << " text " << k + 1;
    EXPECT_EQ(b.p(b.rows, COL_TYPE), PRM_END) << b.name;
    EXPECT_EQ(b.p(1, COL_TYPE), PRM_FILLBOX) << b.name;
    EXPECT_EQ(b.p(2, COL_TYPE), PRM_BOX) << b.name;
    EXPECT_EQ(b.p(4, COL_TYPE), PRM_FRAME) << b.name << ": the centring row";
  }
  struct Row {
    int box;  // index into boxes
    int row, type, id, colour;  // colour -1: any
  };
  const Row rows[] = {
      {0, 6, PRM_FRAME, 0, -1},   {0, 9, PRM_TEXT, 0, -1},     {0, 10, PRM_TEXT, 0, 2},
      {0, 11, PRM_BUTTON, 11, -1},
      {1, 9, PRM_TEXT, 0, -1},    {1, 10, PRM_TEXT, 0, 2},     {1, 11, PRM_BUTTON, 11, -1},
      {1, 12, PRM_BUTTON, 12, -1},
      {2, 7, PRM_TEXT, 0, -1},    {2, 8, PRM_SCROLL, 8, -1},   {2, 10, PRM_FILLBOX, 0, -1},
      {2, 12, PRM_FIELD, 12, -1}, {2, 13, PRM_TEXT, 0, -1},    {2, 15, PRM_BUTTON, 15, -1},
      {2, 16, PRM_BUTTON, 16, -1},
      {3, 7, PRM_TEXT, 0, -1},    {3, 21, PRM_FRAME, 0, -1},   {3, 22, PRM_TEXT, 0, 2},
      {4, 164, PRM_SCROLL, 164, -1}, {4, 170, PRM_FILLBOX, 0, -1}, {4, 211, PRM_BUTTON, 211, -1},
      {4, 166, PRM_BOX, 166, -1}, {4, 167, PRM_BOX, 167, -1},  {4, 168, PRM_BOX, 168, -1},
      {4, 169, PRM_BOX, 169, -1}, {4, 172, PRM_BOX, 172, -1},  {4, 210, PRM_BOX, 210, -1},
  };
  for (const Row& r : rows) {
    const Panel& p = boxes[r.box].p;
    EXPECT_EQ(p(r.row, COL_TYPE), r.type) << boxes[r.box].name << " row " << r.row;
    EXPECT_EQ(p(r.row, COL_ID), r.id) << boxes[r.box].name << " row " << r.row;
    if (r.colour >= 0) EXPECT_EQ(p(r.row, COL_COLOUR), r.colour) << boxes[r.box].name << " row " << r.row;
    if (r.type == PRM_BOX && r.box == 4) EXPECT_EQ(p(r.row, COL_GROUP), ABT_GROUP) << r.row;
  }
  // The scroll bars are vertical; the Subject field shows text 2.
  EXPECT_EQ(boxes[2].p(HLP_SCROLL, COL_SIZE), 0);
  EXPECT_EQ(boxes[4].p(ABT_SCROLL, COL_SIZE), 0);
  EXPECT_EQ(boxes[2].p(HLP_FIELD, COL_INDEX), 2);
  // The ERROR box as the toolkit describes it: background in state 2, a
  // white frame row stored hidden (and still drawn), a black edge of width
  // 11, the title centred with its baseline on the anchor.
  const Panel& e = boxes[0].p;
  EXPECT_EQ(e(1, COL_STATE), 2);
  EXPECT_EQ(e(2, COL_STATE), ST_HIDDEN);
  EXPECT_EQ(e(2, COL_COLOUR), 1);
  EXPECT_EQ(e(3, COL_COLOUR), 0);
  EXPECT_EQ(e(3, COL_SIZE), 11);
  EXPECT_EQ(e(ERR_TITLE, COL_X2), 3);
  EXPECT_EQ(e(ERR_TITLE, COL_Y2), 0);
  EXPECT_EQ(e(ERR_TITLE, COL_SIZE), 56);
  EXPECT_EQ(e.row_text(ERR_TITLE), "ERROR");
  // Every text row of every box lies inside its outer frame.
  for (const Box& b : boxes) {
    int x1 = b.p(4, COL_X1), y1 = b.p(4, COL_Y1), x2 = b.p(4, COL_X2), y2 = b.p(4, COL_Y2);
    for (int r = 5; r < b.rows; ++r) {
      if (b.p(r, COL_TYPE) == PRM_END) break;
      if (b.p(r, COL_STATE) == ST_HIDDEN || b.p(r, COL_TYPE) == PRM_POINT) continue;
      int a = 0, c = 0, d = 0, f = 0;
      PRMBOX(b.p, r, a, c, d, f);
      EXPECT_TRUE(a >= x1 && d <= x2 && c >= y2 && f <= y1) << b.name << " row " << r;
    }
  }
}

TEST_F(UiDialogs, SetLabelStoresTheUsedLength) {
  Panel p(4, 1, 10);
  p.set_row(1, {PRM_FILLBOX});
  p.set_row(2, {PRM_BOX});
  p.set_row(3, {PRM_TEXT, 0, 0, 0, 0, 3, 100, 100, 1, 0, 56, 3, 1});
  p.set_text(1, "OLD");
  SETLAB(p, 3, 15, "New caption longer than ten", 27);
  EXPECT_EQ(p(3, COL_COUNT), 10);
  EXPECT_EQ(p.row_text(3), "New captio");
  EXPECT_EQ(p(3, COL_COLOUR), 3);
  SETLAB(p, 3, 15, "AB   ", 5);
  EXPECT_EQ(p(3, COL_COUNT), 2);
}

}  // namespace
}  // namespace dorva
