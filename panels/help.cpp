// The help file search, the HELP box and the ABOUT screen.
#include <algorithm>
#include <array>
#include <string>

#include "frame/units.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/events.hpp"
#include "panels/fields.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"

namespace dorva {

namespace {

// Looks up topics in the help file and runs the two dialogs that show them. The dialogs handle one
// event per call and keep their state in common_dialogs, where d.first marks the opening call.
// MSGLIN[1] carries the requested topic, and the word below stands for no request; MSGLIN[0] names
// the section HLPDLG searches. HLPFND fills the line list, then refill copies it into the list
// panel, sets the scroll thumb and draws.
constexpr std::string_view kNull = "NULL";
constexpr std::string_view kSearching = "Searching Help file for selected topic";

// The list panel's background and frame, over the owner's list area.
void place_list(ListState& l, const Panel& owner, int area) {
  l.panel.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 1});
  l.panel.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  // Must follow the set_row calls, which write zero coordinates into both rows.
  CPYFRM(l.panel, owner, area);
  // Lines start at row 3, so clearing it makes the list empty for walks that stop at the first
  // empty row.
  l.panel.clear_row(3);
  l.nlines = 0;
  l.vis = 0;
  l.first = 1;
  std::fill(l.marks.begin(), l.marks.end(), 0);
  // HLPFND wraps the help text to this width.
  l.width = owner(area, COL_X2) - owner(area, COL_X1);
}

// Fills the list panel from the line list, sets the thumb and draws.
void refill(ListState& l, Panel& owner, int scroll) {
  FILLST(l.panel, l.vis, l.lines, l.nlines, l.first, 56, 0, l.marks);
  // SCRTHM reports through this flag, and the scroll bar is redrawn only when it comes back as 0.
  int unchanged = 1;
  SCRTHM(owner, scroll, l.vis, l.nlines, l.first, unchanged);
  if (!unchanged) RENONE(owner, scroll);
  RENALL(l.panel);
}

}  // namespace

void HLPFND(std::string_view section, std::string_view topic, std::vector<std::string>& lines,
            int maxl, int& nl, int size, int width) {
  nl = 0;
  lines.clear();
  section = used_part(section);
  topic = used_part(topic);
  maxl = std::max(maxl, 0);

  // The search only moves forwards. For section ABOUT and topic Plot it skips to a line starting
  // with @ABOUT, then to #Plot, and collects lines up to the next # or @.
  enum { seeking, in_section, in_topic } where = seeking;
  if (unit_rewind(HLPUNT) == 0) {
    std::string line;
    while (unit_read_record(HLPUNT, line) == 0) {
      // Lines are read into a buffer of fixed size.
      if (line.size() > static_cast<std::size_t>(HLPBUF)) line.resize(HLPBUF);
      std::string_view l = line;
      char c = l.empty() ? ' ' : l[0];
      if (where == seeking) {
        // The section matches by its beginning, whereas the topic below must match as a whole.
        if (c == '@' && l.substr(1).starts_with(section)) where = in_section;
      } else if (where == in_section) {
        if (c == '@') break;  // only the first matching section is searched
        if (c == '#' && used_part(l.substr(1)) == topic) where = in_topic;
      } else {
        if (c == '@' || c == '#') break;
        // One record can wrap into several lines, so the limit applies to wrapped lines, not to
        // records.
        if (nl >= maxl) break;
        WRPTXT(l, lines, maxl, nl, size, width);
      }
    }
  }
  // Makes the list exactly nl long, so that the count and the list agree for the callers.
  lines.resize(static_cast<std::size_t>(std::clamp(nl, 0, maxl)));
  nl = static_cast<int>(lines.size());
  for (std::string& s : lines) s = blank_padded(s, HLPLIN);

  // Also reached when the topic's heading has no lines under it. The message takes one line, so
  // the caller's list is never empty.
  if (nl == 0) {
    // Without a help file nothing can be found, whatever the topic.
    std::string sorry = "Sorry, no documentation available (no help file).";
    if (unit_is_open(HLPUNT)) {
      sorry = "Sorry, no documentation available for <";
      sorry += topic;
      sorry += ">.";
    }
    lines.assign(1, blank_padded(sorry, HLPLIN));
    nl = 1;
    GLBELL();
  }
}

void help_topic_from_screen(const Panel& screen, int x, int y, int dev, int aux) {
  if (common_dialogs.loaded && dev == EV_MOUSE && aux == 1) {
    const Panel& hp = common_dialogs.help.panel;
    bool in_box = hp(HLP_FRAME, COL_X1) <= x && x <= hp(HLP_FRAME, COL_X2) &&
                  hp(HLP_FRAME, COL_Y2) <= y && y <= hp(HLP_FRAME, COL_Y1);
    // Clicks inside the help box belong to the dialog and do not ask for a topic.
    if (!in_box) {
      int id = 0, row = 0;
      PICPRM(screen, id, row, x, y, dev);
      if (row != 0 && HASTXT(screen(row, COL_TYPE)) && !used_part(screen.row_text(row)).empty()) {
        set_msglin(2, screen.row_text(row));
        return;
      }
    }
  }
  // Any other event withdraws the request, so HLPDLG does not search for an old topic.
  set_msglin(2, kNull);
}

void HLPDLG(int& x, int& y, int& dev, int& value, int& aux, int& status) {
  if (!common_dialogs.loaded) reset_common_dialogs();
  CommonDialogs& c = common_dialogs;
  DialogState& d = c.help;
  ListState& l = c.help_list;
  Panel& p = d.panel;
  status = DLG_OPEN;

  if (d.first) {
    d.first = false;
    c.help_search = c.help_refill = false;
    // Centring comes first, because place_list copies the coordinates of the list area.
    CTRPNL(p, dialogs.DLGCEN[0], dialogs.DLGCEN[1], HLP_FRAME);
    place_list(l, p, HLP_AREA);
    p(HLP_AREA, COL_COLOUR) = 1;
    int unchanged = 1;
    SCRTHM(p, HLP_SCROLL, l.vis, l.nlines, l.first, unchanged);
    RENALL(p);
    SCRPSH(DLG_HELP);
    d.focus = 0;
    d.cursor = 0;
    d.maxlen = PNLTXL;
    c.help_topic = blank_padded("Help...", MSGLEN);
  }

  if (dev == EV_REDRAW && value == -1) {
    RENALL(p);
    if (d.focus != 0) DRWCUR(p, d.focus, d.cursor, FLD_CURSOR_COLOUR);
    // The list is a panel of its own that RENALL(p) does not draw; the search leads to a refill,
    // which does.
    c.help_search = true;
  } else if (used_part(dialogs.MSGLIN[1]) != kNull) {
    // A waiting topic comes before the event itself. It is copied and the slot reset, so it is
    // handled once.
    c.help_topic = dialogs.MSGLIN[1];
    set_msglin(2, kNull);
    c.help_search = true;
  } else {
    int id = 0, row = 0;
    PICPRM(p, id, row, x, y, dev);
    PRCEVT(p, x, y, id, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
    bool click = dev == EV_MOUSE && aux == 1 && id != 0;
    if (click && id == HLP_DONE) {
      close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
      return;
    }
    if (click && id == HLP_SCROLL) {
      int unchanged = 1;
      SCRCLK(x, y, p, value, HLP_SCROLL, l.vis, l.nlines, l.first, unchanged);
      // Scrolling needs just a refill; the help file is not read again.
      if (!unchanged) c.help_refill = true;
    } else if ((click && id == HLP_REFORMAT) || is_return_key(dev, value, aux)) {
      c.help_topic = blank_padded(p.row_text(HLP_FIELD), MSGLEN);
      c.help_search = true;
    }
  }

  if (c.help_search) {
    c.help_search = false;
    // The topic is already held in help_topic, so the slot can carry the busy text for a moment.
    set_msglin(2, kSearching);
    BSYBOX();
    // The busy text is not a topic request.
    set_msglin(2, kNull);
    l.first = 1;
    HLPFND(dialogs.MSGLIN[0], c.help_topic, l.lines, HLPMAX, l.nlines, 56, l.width);
    int idx = p(HLP_FIELD, COL_INDEX);
    p.set_text(idx, c.help_topic);
    // The topic can be longer than the field's slot, so the count is capped; the cursor is then
    // pulled back into the new text.
    p(HLP_FIELD, COL_COUNT) =
        std::min(static_cast<int>(used_part(c.help_topic).size()), p.text_len());
    if (d.focus == HLP_FIELD) d.cursor = std::min(d.cursor, p(HLP_FIELD, COL_COUNT));
    RENONE(p, HLP_FIELD);
    GLBWRT();
    // New text and scrolling share the refill below.
    c.help_refill = true;
  }
  if (c.help_refill) {
    c.help_refill = false;
    refill(l, p, HLP_SCROLL);
  }
}

namespace {

// The six areas of the ABOUT diagram and the help topics they stand for.
struct AboutArea {
  // Serves both as the picked id and as the row number in the ABOUT panel.
  int id;
  // Has to equal a # heading in the ABOUT section for HLPFND to find it.
  std::string_view topic;
};
constexpr std::array<AboutArea, 6> kAboutAreas{{
    {172, "Table"},
    {166, "Spreadsheet"},
    {167, "Plot"},
    {168, "View Aser"},
    {169, "PostScript Editor"},
    {210, "Hardcopy"},
}};
static_assert(kAboutAreas.size() == 6);

void about_search(CommonDialogs& c) {
  ListState& l = c.about_list;
  l.first = 1;
  // The topic is read from MSGLIN[1], so a caller that changes the topic must set it first.
  HLPFND("ABOUT", dialogs.MSGLIN[1], l.lines, ABTMAX, l.nlines, 56, l.width);
  refill(l, c.about.panel, ABT_SCROLL);
}

}  // namespace

void ABTSCR(int& x, int& y, int& dev, int& value, int& aux, int& status) {
  if (!common_dialogs.loaded) reset_common_dialogs();
  CommonDialogs& c = common_dialogs;
  DialogState& d = c.about;
  ListState& l = c.about_list;
  Panel& p = d.panel;
  status = DLG_OPEN;

  if (d.first) {
    d.first = false;
    set_msglin(2, "Spreadsheet");
    CTRPNL(p, dialogs.DLGCEN[0], dialogs.DLGCEN[1], ABT_FRAME);
    place_list(l, p, ABT_AREA);
    // Must agree with the topic set above: 166 is the Spreadsheet entry of kAboutAreas.
    c.about_topic = 166;
    for (const AboutArea& a : kAboutAreas) p(a.id, COL_COLOUR) = a.id == c.about_topic ? 2 : 0;
    p(ABT_AREA, COL_COLOUR) = 1;
    int unchanged = 1;
    SCRTHM(p, ABT_SCROLL, l.vis, l.nlines, l.first, unchanged);
    RENALL(p);
    SCRPSH(DLG_ABOUT);
    d.focus = 0;
    d.cursor = 0;
    d.maxlen = PNLTXL;
    about_search(c);
    // The opening call ends here, so the event that came with it is not taken as a click on the
    // new screen.
    return;
  }

  if (dev == EV_REDRAW && value == -1) {
    RENALL(p);
    about_search(c);
    return;
  }
  int id = 0, row = 0;
  PICPRM(p, id, row, x, y, dev);
  PRCEVT(p, x, y, id, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
  if (is_return_key(dev, value, aux) || is_click(dev, aux, id, ABT_RETURN)) {
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
    return;
  }
  if (dev != EV_MOUSE || aux != 1 || id == 0) return;

  if (id == ABT_SCROLL) {
    int unchanged = 1;
    SCRCLK(x, y, p, value, ABT_SCROLL, l.vis, l.nlines, l.first, unchanged);
    // Refills at once, where HLPDLG sets a flag and refills at its end.
    if (!unchanged) refill(l, p, ABT_SCROLL);
    return;
  }
  for (const AboutArea& a : kAboutAreas) {
    if (a.id != id) continue;
    set_msglin(2, a.topic);
    // Clicking the selected area again starts no new search.
    if (id != c.about_topic && p(id, COL_GROUP) == ABT_GROUP) {
      // The old row is kept so that just the two changed areas are redrawn: going from 166 to 167
      // sets row 166 to colour 0 and row 167 to colour 2.
      int old = c.about_topic;
      p(old, COL_COLOUR) = 0;
      p(id, COL_COLOUR) = 2;
      RENONE(p, old);
      RENONE(p, id);
      GLBWRT();
      c.about_topic = id;
      about_search(c);
    }
    return;
  }
}

}  // namespace dorva
