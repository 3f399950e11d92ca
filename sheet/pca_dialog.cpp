// The P.C.A. Analysis Summary: the components in a scrolled list, the
// current one with its eigenvalue and share of the variance; OK adds the
// score columns.
#include <algorithm>
#include <array>
#include <vector>

#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/layout.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "sheet/correlation.hpp"

namespace dorva {

namespace {

// Runs one dialog, event by event, on the single static pca. The first PCADLG call names the
// components, sums the eigenvalues and opens the panel; a later call handles one event and reports
// through STATUS. show_current renews the value texts, marks, list and scroll bar together, so a
// change of current or top has to be followed by it. Component numbers count from 1, while PCAEVL,
// items and marks are indexed from 0.
constexpr int P_OK = PCA_OK, P_SCROLL = PCA_SCROLL, P_LIST = 13, P_CANCEL = PCA_CANCEL,
              P_COMPONENT = 19, P_EIGENVALUE = 20, P_VARIANCE = 21, P_MINUS = PCA_MINUS,
              P_PLUS = PCA_PLUS;
constexpr int PCAROW = 24;
constexpr int PCALEN = 30;   // characters of a list text
constexpr int PCASIZ = 56;   // text size of the list
constexpr int kArea = 15;    // colour of the work area, which wipes a value text

// The rows below name these texts by position from 1, so the order is fixed. Texts 9 to 11 start
// blank and belong to the three value rows.
constexpr std::array<std::string_view, 11> kTexts{
    "P.C.A. Analysis Summary", "OK", "CANCEL", "-", "+", "Component :", "Eigenvalue :",
    "Variance :", " ", " ", " "};
constexpr Layout L{kTexts};

constexpr auto kFrame = dialog_frame(1307, 2172, 2946, 1179);
constexpr LayoutRow kRows[] = {
    L.text(8, 0, 1, (1307 + 2946) / 2, 2172 - 109, 3, 3, 56, 1),
    L.button(P_OK, 11, 1485, 1398, 1797, 1289, 2),
    scroll(P_SCROLL, 2067, 1947, 2153, 1563, 0),
    hidden(12),
    box(P_LIST, 15, 1642, 1947, 2067, 1563, 1),
    hidden(14),
    L.button(P_CANCEL, 11, 2448, 1398, 2760, 1289, 3),
    L.text(16, 0, 1, 2266, 1900, 1, 3, 56, 6),
    L.text(17, 0, 1, 2266, 1755, 1, 3, 56, 7),
    L.text(18, 0, 1, 2266, 1610, 1, 3, 56, 8),
    L.text(P_COMPONENT, P_COMPONENT, 2, 2634, 1900, 1, 3, 56, 9),
    L.text(P_EIGENVALUE, P_EIGENVALUE, 2, 2634, 1755, 1, 3, 56, 10),
    L.text(P_VARIANCE, P_VARIANCE, 2, 2634, 1610, 1, 3, 56, 11),
    L.button(P_MINUS, 11, 1501, 1974, 1586, 1782, 4),
    L.button(P_PLUS, 11, 1501, 1727, 1586, 1535, 5),
};

struct PcaDialog : DialogState {
  PcaDialog() { panel = make_panel(PCAROW, 11, kTexts, {kFrame, kRows}, true); }
  Panel list{LSTROW, LSTROW, PCALEN};
  std::vector<std::string> items;
  std::vector<int> marks;
  // current is 1 even when n is 0, so code that indexes with it checks the range first. vis has no
  // assignment here; only the calls it is passed to can change it.
  int n = 0, current = 1, top = 1, vis = 0;  // top: the first visible item
  double sum = 0;
};
PcaDialog pca;

// The value texts of the current component and the list, drawn.
void show_current(PcaDialog& d, const float* PCAEVL) {
  std::string text(8, ' ');
  int len = 0;
  INTSTR(d.current, text, len);
  SETLAB(d.panel, P_COMPONENT, kArea, text.substr(0, std::size_t(len)), len);
  const float value = d.current >= 1 && d.current <= d.n ? PCAEVL[d.current - 1] : 0.0F;
  text = std::string(8, ' ');
  REATXT(value, text, len, 3);
  SETLAB(d.panel, P_EIGENVALUE, kArea, text.substr(0, std::size_t(len)), len);
  // No share of a sum that is not positive (the eigen routine refused).
  const float share = d.sum > 0 ? float(100.0 * value / d.sum) : 0.0F;
  text = std::string(8, ' ');
  REATXT(share, text, len, 2);
  std::string percent = text.substr(0, std::size_t(len)) + "%";
  SETLAB(d.panel, P_VARIANCE, kArea, percent, int(percent.size()));
  std::fill(d.marks.begin(), d.marks.end(), 0);
  if (d.current >= 1 && d.current <= d.n) d.marks[std::size_t(d.current - 1)] = 1;
  FILLST(d.list, d.vis, d.items, d.n, d.top, PCASIZ, 0, d.marks);
  int unchanged = 0;
  SCRTHM(d.panel, P_SCROLL, d.vis, d.n, d.top, unchanged);
  RENONE(d.panel, P_SCROLL);
  RENONE(d.panel, P_LIST);
  RENALL(d.list);
  GLBWRT();
}

void redraw(const PcaDialog& d) {
  redraw_dialog(d);
  RENALL(d.list);
}

}  // namespace

// N is read only while opening, but PCAEVL is read again at each change, so it must stay valid
// with at least n values until the dialog closes. The return value is 0 on every path; the outcome
// is in STATUS.
int PCADLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, int N,
           const float* PCAEVL) {
  PcaDialog& d = pca;
  STATUS = DLG_OPEN;
  if (d.first) {
    d.n = std::clamp(N, 0, MAXCOR);
    d.current = 1;
    d.top = 1;
    d.items.assign(std::size_t(d.n), std::string());
    d.marks.assign(std::size_t(d.n), 0);
    for (int k = 1; k <= d.n; ++k) {
      // Component 7 is written as "PC# 7", and the blank then becomes a zero: "PC#07". I2 has two
      // places, so a number above 99 comes out as asterisks.
      std::vector<std::string> rec = fmt_write("('PC#',I2)", {k});
      std::string t = rec.empty() ? std::string("PC#**") : rec[0];
      REPCHR(t, ' ', '0');
      d.items[std::size_t(k - 1)] = t;
    }
    // Only the n components kept are summed, and the shares refer to them: an eigenvalue of 2.5 in
    // a sum of 10 is 25 percent.
    d.sum = 0;
    for (int k = 1; k <= d.n; ++k) d.sum += PCAEVL[k - 1];
    open_dialog(d, DLG_PCA_SUMMARY);
    d.list.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 1});
    d.list.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    CPYFRM(d.list, d.panel, P_LIST);
    show_current(d, PCAEVL);
    return 0;
  }
  if (DEV == EV_REDRAW && VALUE == -1) {
    redraw(d);
    return 0;
  }
  int hit = 0, row = 0;
  PICPRM(d.panel, hit, row, X, Y, DEV);
  if (hit == 0 && DEV == EV_MOUSE && AUX == 1) {
    // A row of the list.
    int item = 0, lrow = 0;
    PICPRM(d.list, item, lrow, X, Y, DEV);
    // The picked number is used as the component number itself. top stays, as the clicked row is
    // already in view.
    if (item >= 1 && item <= d.n && d.list(lrow, COL_STATE) < 2) {
      d.current = item;
      show_current(d, PCAEVL);
    }
    return 0;
  }
  int focus = 0, cursor = 0, capacity = 0, numonly = 0;
  PRCEVT(d.panel, X, Y, hit, row, DEV, VALUE, AUX, focus, cursor, capacity, numonly);
  if (is_click(DEV, AUX, hit, P_OK) || is_return_key(DEV, VALUE, AUX)) {
    close_dialog(d, DEV, VALUE, AUX, STATUS, DLG_CONFIRMED);
  } else if (is_click(DEV, AUX, hit, P_CANCEL)) {
    close_dialog(d, DEV, VALUE, AUX, STATUS, DLG_CANCELLED);
  } else if (DEV == EV_MOUSE && AUX == 1 && hit == P_SCROLL) {
    int unchanged = 0;
    // Scrolling moves only the window: current keeps its value even when its row goes out of view.
    SCRCLK(X, Y, d.panel, VALUE, P_SCROLL, d.vis, d.n, d.top, unchanged);
    if (!unchanged) show_current(d, PCAEVL);
  } else if (is_click(DEV, AUX, hit, P_MINUS)) {
    if (d.current <= 1) {
      GLBELL();
    } else {
      --d.current;
      // Going from 4 to 3 with top 4 sets top to 3, so the list follows upward.
      d.top = std::min(d.top, d.current);
      show_current(d, PCAEVL);
    }
  } else if (is_click(DEV, AUX, hit, P_PLUS)) {
    // With n 0 current is 1, so both buttons only ring the bell.
    if (d.current >= d.n) {
      GLBELL();
    } else {
      ++d.current;
      // With 8 rows visible and top 1, going from 8 to 9 gives max(1, 9 - 8 + 1) = 2, and items 2
      // to 9 show.
      d.top = std::max(d.top, d.current - d.vis + 1);
      show_current(d, PCAEVL);
    }
  }
  return 0;
}

PcaDialogView pca_dialog_view() {
  PcaDialogView v;
  v.current = pca.current;
  v.first = pca.top;
  v.visible = pca.vis;
  // The texts are copied from the panel rows, so the view holds what was last shown and later
  // events do not alter it.
  v.component = std::string(used_part(pca.panel.row_text(P_COMPONENT)));
  v.eigenvalue = std::string(used_part(pca.panel.row_text(P_EIGENVALUE)));
  v.variance = std::string(used_part(pca.panel.row_text(P_VARIANCE)));
  return v;
}

// A new PcaDialog runs the constructor, which builds the panel again; count, choice and marks are
// dropped.
void reset_pca_dialog() { pca = PcaDialog{}; }

const Panel& pca_dialog_panel() { return pca.panel; }

}  // namespace dorva
