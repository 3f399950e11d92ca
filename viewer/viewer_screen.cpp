// The entry viewer screen: opening, the per-entry road, the refcode and
// values lists, the command table, increments, pane swapping and picking.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "db/coords_dialog.hpp"
#include "db/elements.hpp"
#include "db/entry.hpp"
#include "db/reading.hpp"
#include "frame/format.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"
#include "tables/save.hpp"
#include "tables/table_store.hpp"
#include "viewer/display_objects.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/packing.hpp"
#include "viewer/rasmol.hpp"
#include "viewer/rendering.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer.hpp"
#include "viewer/viewer_screen.hpp"
#include "viewer/viewer_state.hpp"

namespace dorva {

namespace {

using S = ViewerScreen;

constexpr int REFCODE_COLOUR = 15;
constexpr int DIALOG_CENTRE_Y = (960 + 2937) / 2;
constexpr int DEVICE_X_MAX = 4095;    // right edge of the window, device units
constexpr int HELP_GAP = 40;          // between the message line's prompt and the HELP box

void message(S& s, std::string_view text) { screen_message(s, text); }

void set_state(Panel& p, int row, int state) {
  if (p(row, COL_STATE) == state) return;
  p(row, COL_STATE) = state;
  RENONE(p, row);
}

// The box of an area row as left, bottom, right, top.
std::array<int, 4> area_box(const S& s, int area) {
  const Panel& p = s.vpanel;
  return {p(area, COL_X1), p(area, COL_Y2), p(area, COL_X2), p(area, COL_Y1)};
}

// The background row is moved together with the viewport, so that the fill in draw_3d covers the
// area the model is drawn in. The row keeps its top in Y1 and its bottom in Y2, hence b[3] before
// b[1].
void place_3d(S& s, int area) {
  auto b = area_box(s, area);
  VP3D(b[0], b[1], b[2], b[3]);
  s.vpanel(VW_BACK3D, COL_X1) = b[0];
  s.vpanel(VW_BACK3D, COL_Y1) = b[3];
  s.vpanel(VW_BACK3D, COL_X2) = b[2];
  s.vpanel(VW_BACK3D, COL_Y2) = b[1];
}

// The pane is told by the address of the reference, not by its value, since two panes hold the
// same area number in the middle of a swap. It must therefore be one of the screen's own three
// members; a copy would be taken for the text pane.
void place_pane(S& s, int& pane, int area) {
  pane = area;
  auto b = area_box(s, area);
  if (&pane == &s.PANE3D) place_3d(s, area);
  else if (&pane == &s.PANEDG) VPDIAG(b[0], b[1], b[2], b[3]);
  else VPINFO(b[0], b[1], b[2], b[3]);
}

// The 3D pane: its background, the model, the frame of its area.
void draw_3d(S& s) {
  RENONE(s.vpanel, VW_BACK3D);
  if (s.entry_found) {
    MVDRAW(model3d, VWXFRM);
  } else {
    DWCOLR(1);
    DWCHSZ(59, 39, 14);
    DWTPOS(-50, 0);
    std::string t = "Entry " + std::string(used_part(s.current_refcode)) + " not found";
    DWTEXT(t, int(t.size()));
    DWFLSH();
  }
  RENONE(s.vpanel, s.PANE3D);
}

// The text and diagram panes; for a refcode not found only cleared.
void draw_text(S& s) {
  // The corner order 0, 3, 2, 1 turns left, bottom, right, top into the left, top, right, bottom
  // of the clear call, as in go_back's 0, 3130, 4095, 0.
  if (s.entry_found) RDRINF();
  else GLCLRR(0, DWSTAT.INFWIN[0], DWSTAT.INFWIN[3], DWSTAT.INFWIN[2], DWSTAT.INFWIN[1]);
}
void draw_diagram(S& s) {
  if (s.entry_found) RDRDIA();
  else GLCLRR(0, DWSTAT.DIAWIN[0], DWSTAT.DIAWIN[3], DWSTAT.DIAWIN[2], DWSTAT.DIAWIN[1]);
}

void draw_pane(S& s, int pane) {
  if (pane == s.PANE3D) draw_3d(s);
  else if (pane == s.PANEDG) draw_diagram(s);
  else draw_text(s);
}

void draw_lists(S& s) {
  RENALL(s.refs);
  RENALL(s.values);
}

// Runs from do_work when the flag is raised, and lowers it first. FILLST comes before SCRTHM, so
// that the scroll bar is set from the same visible count and first line as the list.
void fill_refs(S& s) {
  s.redraw_refs = false;
  const int n = s.call->NVWREF;
  FILLST(s.refs, s.ref_vis, s.refcodes, n, s.ref_first, 56, 0, s.selection);
  int unchanged = 1;
  SCRTHM(s.vpanel, VW_REFSCROLL, s.ref_vis, n, s.ref_first, unchanged);
  RENONE(s.vpanel, VW_REFSCROLL);
  RENALL(s.refs);
}

void fill_values(S& s) {
  s.redraw_values = false;
  // Place 0 of the value texts is not shown: four texts give n = 3 and the items 1 to 3. An empty
  // vector gives n = 0 and begin() + 0, so the iterator stays in range.
  const int n = std::max(0, int(s.value_texts.size()) - 1);
  std::vector<std::string> items(s.value_texts.begin() + (n > 0 ? 1 : 0), s.value_texts.end());
  std::vector<int> marks;
  if (s.value_flags.size() > 1) marks.assign(s.value_flags.begin() + 1, s.value_flags.end());
  FILLST(s.values, s.val_vis, items, n, s.val_first, 56, 0, marks);
  int unchanged = 1;
  SCRTHM(s.vpanel, VW_VALSCROLL, s.val_vis, n, s.val_first, unchanged);
  RENONE(s.vpanel, VW_VALSCROLL);
  RENALL(s.values);
}

void place_list(Panel& list, const Panel& owner, int area) {
  list.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 15});
  list.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  CPYFRM(list, owner, area);
  list.clear_row(3);
}

// The per-entry road: the refcode's entry made current, its 3D model built
// (model3d, the view VWXFRM started), highlighted, coloured, oriented and
// fitted; the program's one instance of each record is passed here.
void show_entry(S& s) {
  s.entry_changed = false;
  const int n = s.call->NVWREF;
  // "+" and "-" follow the ends of the list.
  set_state(s.vpanel, VW_NEXT, s.VWCUR < n ? ST_OFF : ST_DIM_OFF);
  set_state(s.vpanel, VW_PREV, s.VWCUR > 1 ? ST_OFF : ST_DIM_OFF);
  Model3D& model = model3d;
  int status = 0;
  GETENT(s.current_refcode, entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT,
         entry.ENTTXT, status);
  // A refcode that is not in the database shows as not found: the model of
  // whatever entry was current before is not shown under its name.
  s.entry_found = status == 0 && entry.ENTSTA.level >= 4;
  if (s.entry_found) {
    GET3DM(entry, ENTCCH, model, VWXFRM);
  } else {
    // With both counts at zero, MVCONS below and COOR3D find an empty model and not the atoms of
    // the entry shown before.
    ENTFGT();
    model.atoms.TATOM = 0;
    model.bonds.NBOND = 0;
  }
  std::string ref = s.current_refcode;
  s.vpanel.set_text(s.vpanel(VW_REFCODE, COL_INDEX), ref);
  s.vpanel(VW_REFCODE, COL_COUNT) = LENSTR(ref);
  s.vpanel(VW_REFCODE, COL_COLOUR) = REFCODE_COLOUR;
  s.last_shown = s.VWCUR;
  HILCLR(HILFLG);
  std::string said = " ";
  if (!s.entry_found) {
    said = "Refcode " + std::string(used_part(ref)) + " not found in the database";
  } else if (store.FGNFLG != 0) {
    // Reads against its name: a value other than 0 after HILFRG means that the fragment was not
    // found. VWRROW is counted from 1, like VWCUR.
    int found = 1;
    HILFRG(entry, model, HILFLG, store.CURTST, s.call->VWRROW[std::size_t(s.VWCUR)], found);
    if (found != 0) said = "Unable to find FGN entry";
  }
  message(s, said);
  draw_text(s);
  draw_diagram(s);
  if (s.entry_found) {
    // The order counts: HILFRG has set the flags that VWRSET hands to SETCOL, VWRSET settles how
    // many atoms are in use, MVPAXS orients the view, and MVFIT then fits the model as that view
    // shows it.
    VWRSET(entry, model, HILFLG, MVLEG);
    MVPAXS(model, VWXFRM);
    MVFIT(model, VWXFRM);
  }
  MVCONS(model.atoms);
  s.redraw_3d = true;
  RENGRP(s.vpanel, 10);
  // The heading band under the refcode, then its texts and buttons.
  for (int row : {3, 31, 33, int(VW_REFCODE), int(VW_QUIT), int(VW_RETURN)}) RENONE(s.vpanel, row);
  s.value_texts.clear();
  s.value_flags.clear();
  const int row = s.call->VWRROW[std::size_t(s.VWCUR)];
  if (row >= 1 && store.TESTS[store.CURTST][TSNPAR] > 0) ENTPAR(row, s.value_texts, s.value_flags);
  s.val_first = 1;
  s.redraw_values = true;
}

// K must lie in 1..NVWREF, which the callers check. VWRREF is counted from 1 and selection from 0,
// hence the k - 1.
void go_to(S& s, int k) {
  s.selection[std::size_t(s.VWCUR - 1)] = 0;
  s.VWCUR = k;
  s.selection[std::size_t(k - 1)] = 1;
  if (s.ref_vis > 0) {
    // Scrolls just far enough to show entry k: with 10 lines from entry 1, k = 11 moves the first
    // line to 2, and k = 1 then moves it back to 1.
    if (k >= s.ref_first + s.ref_vis) s.ref_first = k - s.ref_vis + 1;
    if (k < s.ref_first) s.ref_first = k;
  }
  s.current_refcode = s.call->VWRREF[std::size_t(k)];
  s.redraw_refs = s.redraw_values = s.entry_changed = true;
}

// Reads an increment field: a number strictly between 0 and HIGH.
bool read_increment(const Panel& p, int row, float high, float& value) {
  float v = 0.0f;
  std::string_view t = used_part(p.row_text(row));
  if (t.empty() || !parse_real_text(t, v)) return false;
  // Written as a negation so that a NaN, for which both comparisons fail, is refused too. VALUE is
  // left alone on failure, which lets the callers keep the increment in use.
  if (!(v > 0.0f && v < high)) return false;
  value = v;
  return true;
}

void write_increment(S& s, int row, float value, int decimals) {
  std::vector<std::string> rec = fmt_write(decimals == 1 ? "(F5.1)" : "(F5.2)", {value});
  std::string t(used_part(rec.empty() ? std::string("*") : rec[0]));
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  s.vpanel.set_text(s.vpanel(row, COL_INDEX), t);
  s.vpanel(row, COL_COUNT) = int(t.size());
  RENONE(s.vpanel, row);
}

// Before a movement: an edited field gives the increment, or shows the one in use.
void take_rotation_field(S& s) {
  if (!s.rot_edited) return;
  s.rot_edited = false;
  if (!read_increment(s.vpanel, VW_ROTFIELD, ROTMAX, s.ROTINC)) write_increment(s, VW_ROTFIELD, s.ROTINC, 1);
}
void take_translation_field(S& s) {
  if (!s.trn_edited) return;
  s.trn_edited = false;
  if (!read_increment(s.vpanel, VW_TRNFIELD, TRNMAX, s.TRNINC)) write_increment(s, VW_TRNFIELD, s.TRNINC, 2);
}

void rotate(S& s, int axis, float sign) {
  take_rotation_field(s);
  MVDBX(1, axis, sign * s.ROTINC);
  s.redraw_3d = true;
}
void shift(S& s, int axis, float sign) {
  take_translation_field(s);
  MVDBX(2, axis, sign * s.TRNINC);
  s.redraw_3d = true;
}
void zoom(S& s, float sign) {
  take_translation_field(s);
  // An increment of 0.20 gives the factor 1.02 in and 0.98 out. The two are not inverses: one step
  // in and one step out leave 0.9996.
  MVDBX(3, 0, 1.0f + sign * 0.1f * s.TRNINC);
  s.redraw_3d = true;
}

void quit(S&, Event& e) { ask_quit(e); }
void go_back(S& s, Event&) {
  s.call->IPROC = s.call->IRETPR;
  s.leave = true;
  // The calling screen draws its panel without its background: the
  // window is cleared for it.
  GLCLRR(0, 0, 3130, 4095, 0);
  GLBWRT();
}
void rot_x_minus(S& s, Event&) { rotate(s, 1, -1); }
void rot_x_plus(S& s, Event&) { rotate(s, 1, 1); }
void rot_y_minus(S& s, Event&) { rotate(s, 2, -1); }
void rot_y_plus(S& s, Event&) { rotate(s, 2, 1); }
void rot_z_minus(S& s, Event&) { rotate(s, 3, -1); }
void rot_z_plus(S& s, Event&) { rotate(s, 3, 1); }
void shift_x_minus(S& s, Event&) { shift(s, 1, -1); }
void shift_x_plus(S& s, Event&) { shift(s, 1, 1); }
void shift_y_minus(S& s, Event&) { shift(s, 2, -1); }
void shift_y_plus(S& s, Event&) { shift(s, 2, 1); }
void zoom_out(S& s, Event&) { zoom(s, -1); }
void zoom_in(S& s, Event&) { zoom(s, 1); }

void step_rotation(S& s, float by) {
  if (s.rot_edited) {
    s.rot_edited = false;
    // The result is not looked at: a bad text leaves ROTINC unchanged, and the field is rewritten
    // below in both cases. A typed 12 followed by "+" shows 13.0.
    read_increment(s.vpanel, VW_ROTFIELD, ROTMAX, s.ROTINC);
  }
  s.ROTINC = std::clamp(s.ROTINC + by, ROTMIN, ROTMAX);
  write_increment(s, VW_ROTFIELD, s.ROTINC, 1);
}
void step_translation(S& s, float by) {
  if (s.trn_edited) {
    s.trn_edited = false;
    read_increment(s.vpanel, VW_TRNFIELD, TRNMAX, s.TRNINC);
  }
  // Steps of 0.1 on the tenths, so that repeated steps do not drift.
  s.TRNINC = std::clamp(std::round((s.TRNINC + by) * 100.0f) / 100.0f, TRNMIN, TRNMAX);
  write_increment(s, VW_TRNFIELD, s.TRNINC, 2);
}
void rot_inc_minus(S& s, Event&) { step_rotation(s, -1.0f); }
void rot_inc_plus(S& s, Event&) { step_rotation(s, 1.0f); }
void trn_inc_minus(S& s, Event&) { step_translation(s, -0.1f); }
void trn_inc_plus(S& s, Event&) { step_translation(s, 0.1f); }
void rot_field(S& s, Event&) {
  message(s, "0 < Rotation Increment < 180");
  // The number is not read yet; the flag makes the next rotation or step of this increment read
  // it.
  s.rot_edited = true;
}
void trn_field(S& s, Event&) {
  message(s, "0 < Trans. Increment < 2.0");
  s.trn_edited = true;
}

void unit_cell(S& s, Event&) {
  MVTGCL();
  s.redraw_3d = true;
}
void labels(S& s, Event&) {
  if (s.vpanel(VW_LABELS, COL_STATE) == ST_ON) MVSALL();
  else MVSNON();
  s.redraw_3d = true;
}
void packing(S& s, Event&) {
  if (!s.entry_found) return;
  MVTGPK();
  // Unit Cell takes the state of Packing when it goes off as well as on, whatever it showed
  // before.
  s.vpanel(VW_CELL, COL_STATE) = s.vpanel(VW_PACKING, COL_STATE);
  RENONE(s.vpanel, VW_CELL);
  s.redraw_3d = true;
}
void hydrogens(S& s, Event&) {
  MVTGAT();
  s.redraw_3d = true;
}
void key(S& s, Event&) {
  MVTGLG();
  s.redraw_3d = true;
}
void colour_element(S& s, Event&) { SETCMD(1, 1); s.redraw_3d = true; }
void colour_fragment(S& s, Event&) { SETCMD(2, 2); s.redraw_3d = true; }
// The one scheme here whose atom and bond modes differ. The redraw is asked for even when SETCMD
// returns early because both modes were set already.
void colour_bond_type(S& s, Event&) { SETCMD(0, 5); s.redraw_3d = true; }
void colour_residue(S& s, Event&) { SETCMD(3, 3); s.redraw_3d = true; }

// CLEAR is true for the three measuring modes, so that picks begun under one are not counted
// towards another.
void pick_mode(S& s, int mode, std::string_view text, bool clear) {
  message(s, text);
  if (clear) s.NPICK = 0;
  s.PICKMD = mode;
}
void label_atom(S& s, Event&) { pick_mode(s, VW_LABELATOM, "Click on atoms to toggle labels.", false); }
void no_action(S& s, Event&) { pick_mode(s, VW_NOACTION, "Atom picking disabled.", false); }
void calc_dist(S& s, Event&) { pick_mode(s, VW_DIST, "Click on 2 atoms to calculate the distance.", true); }
void calc_angle(S& s, Event&) { pick_mode(s, VW_ANGLE, "Click on 3 atoms to calculate the angle.", true); }
void calc_tors(S& s, Event&) {
  pick_mode(s, VW_TORS, "Click on 4 atoms to calculate the torsion angle.", true);
}

// A click in the main area with the 3D pane there.
void pick(S& s, Event& e) {
  if (s.PANE3D != VW_MAIN || !s.entry_found) return;
  float u = float(e.x), v = float(e.y);
  SCRWLD(u, v);
  if (s.PICKMD == VW_LABELATOM) {
    MVTAG(u, v);
    DWFLSH();
    return;
  }
  if (s.PICKMD == VW_NOACTION) {
    GLBELL();
    return;
  }
  std::string text;
  bool bell = false;
  // VWRPIK returns false for a miss and also for a pick that does not complete a measurement; the
  // bell tells the two apart.
  if (VWRPIK(u, v, s.picks, s.NPICK, s.PICKMD, text, bell)) message(s, text);
  if (bell) GLBELL();
  DWFLSH();
}

// A click in a small area swaps its pane with the main one.
void swap_panes(S& s, int clicked) {
  // Both pointers are taken before anything moves. With 3D in the main area and a click on the
  // diagram, the first place_pane leaves PANE3D and PANEDG with the same area, and a search by
  // area could then find the wrong pane. The last branch takes the text pane without a test, so
  // the three panes must hold three different areas.
  int* moving_out = s.PANE3D == VW_MAIN ? &s.PANE3D : s.PANEDG == VW_MAIN ? &s.PANEDG : &s.PANETX;
  int* moving_in = s.PANE3D == clicked ? &s.PANE3D : s.PANEDG == clicked ? &s.PANEDG : &s.PANETX;
  place_pane(s, *moving_out, clicked);
  place_pane(s, *moving_in, VW_MAIN);
  // When the 3D pane has moved, its viewport is set again, so that it is the last one set even if
  // the other pane was placed second.
  if (moving_out == &s.PANE3D || moving_in == &s.PANE3D) place_3d(s, s.PANE3D);
  draw_pane(s, *moving_out);
  draw_pane(s, *moving_in);
  RENGRP(s.vpanel, 10);
  const bool picking = s.PANE3D == VW_MAIN;
  for (int id : {int(VW_LABELATOM), int(VW_DIST), int(VW_ANGLE), int(VW_TORS), int(VW_NOACTION)}) {
    // PICKMD outlives the move: with VW_DIST chosen, its button goes to dimmed on and the others
    // to dimmed off, and they come back as on and off when the 3D pane returns to the main area.
    int st = id == s.PICKMD ? (picking ? ST_ON : ST_DIM_ON) : (picking ? ST_OFF : ST_DIM_OFF);
    s.vpanel(id, COL_STATE) = st;
  }
  if (!picking) s.NPICK = 0;
  RENGRP(s.vpanel, PICKGRP);
}
void swap_lower(S& s, Event&) { swap_panes(s, VW_LOWER); }
void swap_upper(S& s, Event&) { swap_panes(s, VW_UPPER); }

void ref_list(S& s, Event& e) {
  int id = 0, row = 0;
  PICPRM(s.refs, id, row, e.x, e.y, e.dev);
  // The id is used as the entry's number in the whole list, not as a line on the display, so
  // nothing is added for scrolling. A click on the current entry is ignored and does not load it
  // again.
  if (id < 1 || id > s.call->NVWREF || id == s.VWCUR) return;
  go_to(s, id);
}
void ref_scroll(S& s, Event& e) {
  int unchanged = 1;
  SCRCLK(e.x, e.y, s.vpanel, e.value, VW_REFSCROLL, s.ref_vis, s.call->NVWREF, s.ref_first,
         unchanged);
  if (!unchanged) s.redraw_refs = true;
}
void val_scroll(S& s, Event& e) {
  int unchanged = 1;
  const int n = std::max(0, int(s.value_texts.size()) - 1);
  SCRCLK(e.x, e.y, s.vpanel, e.value, VW_VALSCROLL, s.val_vis, n, s.val_first, unchanged);
  if (!unchanged) s.redraw_values = true;
}
void next_entry(S& s, Event&) {
  if (s.VWCUR < s.call->NVWREF) go_to(s, s.VWCUR + 1);
}
void previous_entry(S& s, Event&) {
  if (s.VWCUR > 1) go_to(s, s.VWCUR - 1);
}
void values_click(S&, Event&) { GLBELL(); }
void reset_view(S& s, Event&) {
  s.redraw_3d = true;
  MVIDEN();
}
// Help...: the prompt goes on the message line first and the HELP box is
// drawn over the screen after it. The box opens to the right of the prompt
// as far as the window leaves room, so that the prompt stays readable
// beside it; the other dialogs keep the screen's dialog centre.
void help(S& s, Event& e) {
  constexpr std::string_view prompt = "Click on the button of interest for more information.";
  message(s, prompt);
  set_msglin(1, s.help_section);
  set_msglin(2, "Help...");
  const Panel box = help_box_panel();
  const int half = (box(HLP_FRAME, COL_X2) - box(HLP_FRAME, COL_X1)) / 2;
  const Panel& p = s.vpanel;
  const int prompt_end = p(VW_MESSAGE, COL_X1) +
                         TXTWID(prompt, int(prompt.size()), p(VW_MESSAGE, COL_SIZE)) + HELP_GAP;
  const std::array<int, 2> centre = dialogs.DLGCEN;
  // Keeping HALF free on both sides holds the box inside the window. With half = 1000 and a screen
  // centre of 2000, a prompt_end of 1800 moves the centre to 2800; a prompt_end of 2500 asks for
  // 3500, which is cut to 3095, and the box then covers part of the prompt. HALF must not exceed
  // DEVICE_X_MAX - half, as clamp needs its limits in order.
  dialogs.DLGCEN[0] = std::clamp(std::max(centre[0], prompt_end + half), half, DEVICE_X_MAX - half);
  int status = 0;
  HLPDLG(e.x, e.y, e.dev, e.value, e.aux, status);
  dialogs.DLGCEN = centre;
}
// Save Coords... writes the shown entry (the current entry) through the
// Export Coordinates dialog.
void save_coords(S& s, Event& e) {
  if (!s.entry_found) {
    refuse(e, "Refcode " + std::string(used_part(s.current_refcode)) +
                  " not found in the database");
    return;
  }
  coords_dialog_entries({});
  message(s, "Enter coordinate file name and format");
  int status = 0;
  CRDDLG(e.x, e.y, e.dev, e.value, e.aux, status, CRD_ENTRY);
}

// Command ids are panel rows, so a new button needs its row in the panel and an entry here. The
// three pane areas are in the table too: a click in the main one picks, a click in a small one
// swaps.
constexpr Command<S> kCommands[] = {
    {VW_QUIT, nullptr, quit},
    {VW_RETURN, nullptr, go_back},
    {VW_ROTXM, nullptr, rot_x_minus},
    {VW_ROTXP, nullptr, rot_x_plus},
    {VW_ROTYM, nullptr, rot_y_minus},
    {VW_ROTYP, nullptr, rot_y_plus},
    {VW_ROTZM, nullptr, rot_z_minus},
    {VW_ROTZP, nullptr, rot_z_plus},
    {VW_SHXM, nullptr, shift_x_minus},
    {VW_SHXP, nullptr, shift_x_plus},
    {VW_SHYM, nullptr, shift_y_minus},
    {VW_SHYP, nullptr, shift_y_plus},
    {VW_ZOOMM, nullptr, zoom_out},
    {VW_ZOOMP, nullptr, zoom_in},
    {VW_ROTINCM, nullptr, rot_inc_minus},
    {VW_ROTINCP, nullptr, rot_inc_plus},
    {VW_TRNINCM, nullptr, trn_inc_minus},
    {VW_TRNINCP, nullptr, trn_inc_plus},
    {VW_ROTFIELD, nullptr, rot_field},
    {VW_TRNFIELD, nullptr, trn_field},
    {VW_CELL, nullptr, unit_cell},
    {VW_LABELS, nullptr, labels},
    {VW_PACKING, nullptr, packing},
    {VW_HYDROGENS, nullptr, hydrogens},
    {VW_KEY, nullptr, key},
    {VW_ELEMENT, nullptr, colour_element},
    {VW_FRAGMENT, nullptr, colour_fragment},
    {VW_BONDTYPE, nullptr, colour_bond_type},
    {VW_RESIDUE, nullptr, colour_residue},
    {VW_LABELATOM, nullptr, label_atom},
    {VW_NOACTION, nullptr, no_action},
    {VW_DIST, nullptr, calc_dist},
    {VW_ANGLE, nullptr, calc_angle},
    {VW_TORS, nullptr, calc_tors},
    {VW_MAIN, nullptr, pick},
    {VW_LOWER, nullptr, swap_lower},
    {VW_UPPER, nullptr, swap_upper},
    {VW_REFLIST, nullptr, ref_list},
    {VW_REFSCROLL, nullptr, ref_scroll},
    {VW_VALSCROLL, nullptr, val_scroll},
    {VW_NEXT, nullptr, next_entry},
    {VW_PREV, nullptr, previous_entry},
    {VW_VALLIST, nullptr, values_click},
    {VW_RESET, nullptr, reset_view},
    {VW_REFRESH, nullptr, refresh_command<ViewerScreen>},
    {VW_HELP, nullptr, help},
    {VW_SAVECOORDS, nullptr, save_coords},
};

}  // namespace

ViewerScreen::ViewerScreen() {
  panel = &vpanel;
  message_row = VW_MESSAGE;
  message_erase = 14;
  help_section = "ASER";
}

void ViewerScreen::reset() {
  ViewerScreen fresh;
  *this = fresh;
  // The assignment brought over fresh's pointer, which leads to fresh's own panel and would dangle
  // once this function ends.
  panel = &vpanel;
}

void ViewerScreen::draw() {
  RENALL(vpanel);
  draw_lists(*this);
  draw_text(*this);
  draw_diagram(*this);
  draw_3d(*this);
  RENGRP(vpanel, 10);
}

// Handlers raise flags and the slow work is done here, in an order that matters: show_entry raises
// redraw_values and redraw_3d, so the tests for these must follow it, or the new entry's values
// and model would wait for the next call. Several requests for a 3D redraw become one drawing.
bool ViewerScreen::do_work(Event&) {
  // An entry that no RasMol took is offered again before every event.
  RASRTY();
  if (redraw_refs) fill_refs(*this);
  if (entry_changed) show_entry(*this);
  if (redraw_values) fill_values(*this);
  if (redraw_3d) {
    redraw_3d = false;
    draw_3d(*this);
    GLBWRT();
  }
  return false;
}

void ViewerScreen::command(int id, Event& e) { dispatch_command(*this, kCommands, id, e); }

bool ViewerScreen::dialog(int id, Event& e, int& status) {
  if (id != DLG_COORDS_ID) return false;
  CRDDLG(e.x, e.y, e.dev, e.value, e.aux, status, CRD_ENTRY);
  return true;
}

Answered ViewerScreen::confirmed(int id, Event&) {
  if (id != DLG_COORDS_ID) return Answered::nothing;
  const CoordsDialogResult& r = coords_dialog_result();
  message(*this, int_string(r.written) + " entries written to " + r.file);
  return Answered::said;
}

void viewer_enter(ViewerScreen& s, ViewerCall& call) {
  s.call = &call;
  s.leave = false;
  // What is set here is kept from one visit to the next, so the user finds the panes and the
  // picking mode as they were left.
  if (s.first_opening) {
    s.first_opening = false;
    s.PICKMD = VW_LABELATOM;
    CNFDEF();
    MVSPEL();
    place_pane(s, s.PANE3D, VW_MAIN);
    place_pane(s, s.PANEDG, VW_LOWER);
    place_pane(s, s.PANETX, VW_UPPER);
    s.vpanel(VW_REFLIST, COL_COLOUR) = 15;
    s.vpanel(VW_VALLIST, COL_COLOUR) = 15;
    ENTFGT();
  }
  // The count is cut to the smaller of two limits and written back, so that the lists, the scroll
  // bar and the end tests of "+" and "-" use the same number.
  const int n = std::clamp(call.NVWREF, 0, std::min(MAXFRG, VWMAXSEL));
  call.NVWREF = n;
  s.refcodes.assign(std::size_t(n), std::string());
  for (int i = 1; i <= n; ++i) s.refcodes[std::size_t(i - 1)] = call.VWRREF[std::size_t(i)];
  s.redraw_refs = s.redraw_values = true;
  s.rot_edited = s.trn_edited = false;
  std::fill(s.selection.begin(), s.selection.end(), 0);
  s.VWCUR = s.last_shown = 1;
  if (n > 0) {
    s.selection[0] = 1;
    s.current_refcode = call.VWRREF[1];
  }
  s.ref_first = s.val_first = 1;
  s.NPICK = 0;
  s.value_texts.clear();
  s.value_flags.clear();
  // The first entry is loaded by do_work, not here. With an empty list there is nothing to load,
  // and current_refcode keeps its old value.
  s.entry_changed = n > 0;
  dialogs.DLGCEN[1] = DIALOG_CENTRE_Y;
  place_list(s.refs, s.vpanel, VW_REFLIST);
  place_list(s.values, s.vpanel, VW_VALLIST);
  s.vpanel(VW_PREV, COL_STATE) = ST_DIM_OFF;
  s.vpanel(VW_NEXT, COL_STATE) = n <= 1 ? ST_DIM_OFF : ST_OFF;
  s.vpanel.set_text(s.vpanel(VW_MESSAGE, COL_INDEX), " ");
  s.vpanel(VW_MESSAGE, COL_COUNT) = 0;
  // Without the matched-fragment file there is no fragment colouring.
  int& frag = s.vpanel(VW_FRAGMENT, COL_STATE);
  // Dimming the button while it is on would leave no usable colouring chosen, so Element is put on
  // and the modes follow through SETCMD. When the file is there again, a dimmed button becomes
  // usable with its on or off kept.
  if (store.FGNFLG == 0) {
    if (frag == ST_ON) {
      frag = ST_DIM_OFF;
      s.vpanel(VW_ELEMENT, COL_STATE) = ST_ON;
      SETCMD(1, 1);
    } else {
      frag = ST_DIM_OFF;
    }
  } else if (frag == ST_DIM_ON || frag == ST_DIM_OFF) {
    frag = frag == ST_DIM_ON ? ST_ON : ST_OFF;
  }
  dialogs.SCRSTK.count = 0;
  s.fields.focus = 0;
  RENALL(s.vpanel);
  draw_lists(s);
  GLBWRT();
}

int VIEWER(int& IPROC, int& IRETPR, RefList& VWRREF, RowList& VWRROW, int& NVWREF) {
  // The record lives in this function's frame while viewer_enter stores its address in the screen,
  // so both ways out clear the pointer.
  ViewerCall call{IPROC, IRETPR, VWRREF, VWRROW, NVWREF};
  viewer_enter(viewer_screen, call);
  // With nothing to show the event loop is not entered, and IPROC is set to the return screen just
  // as go_back would set it.
  if (NVWREF <= 0) {
    IPROC = IRETPR;
    viewer_screen.call = nullptr;
    return 0;
  }
  run_screen(viewer_screen);
  viewer_screen.call = nullptr;
  return 0;
}

}  // namespace dorva
