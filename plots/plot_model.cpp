// The plot records' helpers: appending to the picture, resets, the
// defaults, the preparation of a plot from the spreadsheet's selection and
// the "Y vs X" title.
#include "plots/plot_model.hpp"

#include "frame/text.hpp"
#include "panels/dialogs.hpp"
#include "tables/table_store.hpp"

namespace dorva {

namespace {

// Keeps the plot records: it loads the selected parameters into PLTDAT and PLTOPT, sets defaults,
// and appends primitives to the picture. PLTOPT.NOBJ and PLTOPT.NTEXT are the only append
// positions, shared by whichever panel is passed, so one picture is built at a time and
// reset_picture must come before the next. A refused append returns PIC_FULL and sets
// picture.full, and the message is written only at the first refusal after a reset.
int refuse_full() {
  if (!picture.full) set_msglin(2, PICFULL_MSG);
  picture.full = true;
  return PIC_FULL;
}

}  // namespace

int append_row(Panel& pic, const PanelRow& row) {
  const int r = PLTOPT.NOBJ + 1;
  if (PLTOPT.NOBJ < 0 || !pic.valid_row(r)) return refuse_full();
  pic.set_row(r, row);
  PLTOPT.NOBJ = r;
  return PIC_OK;
}

// Columns not given stay 0, and values beyond PNLCOL are dropped.
int append_row(Panel& pic, std::initializer_list<int32_t> cols) {
  PanelRow row{};
  int k = 0;
  for (int32_t v : cols) {
    if (k < PNLCOL) row.c[k++] = v;
  }
  return append_row(pic, row);
}

int append_text(Panel& pic, const PanelRow& row, std::string_view text) {
  const int t = PLTOPT.NTEXT + 1;
  // Both the text slot and the row are tested before anything is written, so a refusal leaves no
  // text without its row. It is also why the result of append_row below needs no test.
  if (PLTOPT.NTEXT < 0 || !pic.valid_text(t) || !pic.valid_row(PLTOPT.NOBJ + 1)) return refuse_full();
  std::string_view used = used_part(text);
  if (static_cast<int>(used.size()) > pic.text_len()) used = used.substr(0, pic.text_len());
  pic.set_text(t, used);
  PanelRow r = row;
  // Column numbers count from 1 and the array from 0. The count is taken after the cut to the
  // panel's text length, so it matches what was stored.
  r.c[COL_COUNT - 1] = static_cast<int32_t>(used.size());
  r.c[COL_INDEX - 1] = t;
  append_row(pic, r);
  PLTOPT.NTEXT = t;
  return PIC_OK;
}

int append_text(Panel& pic, std::initializer_list<int32_t> cols, std::string_view text) {
  PanelRow row{};
  int k = 0;
  for (int32_t v : cols) {
    if (k < PNLCOL) row.c[k++] = v;
  }
  return append_text(pic, row, text);
}

void reset_picture(Panel& pic) {
  // The larger of the panel's own count and NOBJ is used, so that rows known to only one of them
  // are cleared too, but never past the panel's end.
  int last = pic.used_rows();
  if (PLTOPT.NOBJ > last) last = PLTOPT.NOBJ;
  if (last > pic.rows()) last = pic.rows();
  for (int r = 3; r <= last; ++r) pic.clear_row(r);
  for (int t = 1; t <= pic.texts(); ++t) pic.set_text(t, "");
  // The next append then goes to row 3, behind the two rows that are kept.
  PLTOPT.NOBJ = 2;
  PLTOPT.NTEXT = 0;
  picture.full = false;
}

// Goes further than reset_picture: PICTAB is replaced by a new panel, so its first two rows are
// lost as well.
void reset_plot_records() {
  PLTOPT = PlotOptions{};
  PLTTXT = PlotTexts{};
  PLTDAT.data.fill(0.0f);
  CORPTX.fill(0.0f);
  CORPTY.fill(0.0f);
  ROWSYM.fill(0);
  polar = PolarPreset{};
  PICTAB = Panel{PICROW, PICTXT};
  picture = PictureState{};
}

// Limits, scales, increments, decimals and the counters NOBJ and NTEXT are not touched, nor are
// the geometry words of PLTSTY, so a picture already built keeps its append position.
int PLTDEF(PlotStyle& PLTSTY) {
  PLTSTY[TXTSIZ] = 56;
  PLTSTY[SYMSHP] = 1;
  PLTSTY[SYMSIZ] = 40;
  PLTSTY[LINWID] = 2;
  PlotOptions& o = PLTOPT;
  o.NBINSX = 40;
  o.NBINSY = 40;
  o.NBINSH = 40;
  o.HSTYLE = 1;
  o.SCMODE = 3;
  o.SHTITL = 1;
  o.SHXCAP = 1;
  o.SHYCAP = 1;
  o.SHGRID = 1;
  o.SQAXES = 1;
  o.SHSUMM = 1;
  o.EASYPK = 0;
  o.AUTOLM = 1;
  o.LINREG = 0;
  o.CONICL = 0;
  o.MARKRS = 0;
  o.PERCNT = 0;
  o.SHNUMB = 1;
  o.SHAXES = 1;
  o.SHTICK = 1;
  o.POLHIS = 1;
  o.POLSCT = 1;
  o.QUANTL = 10;
  o.SHCKEY = 1;
  o.SOLID = 1;
  return 0;
}

// "A" and "B" give "A vs B" and the length 6. The joined text is built apart from TEXT, so FIRST
// or SECOND may view TEXT itself. The length returned is capped at the padded size.
int PLTTTL(std::string& TEXT, std::string_view FIRST, std::string_view SECOND) {
  std::string t = std::string(used_part(FIRST)) + " vs " + std::string(used_part(SECOND));
  const int len = static_cast<int>(t.size());
  const std::size_t size = TEXT.size() < PLTTXL ? PLTTXL : TEXT.size();
  TEXT = blank_padded(t, size);
  return len < static_cast<int>(size) ? len : static_cast<int>(size);
}

namespace {

// Reads the column of global parameter P (N records from record 1) into
// PLTDAT column COL and returns its value kind: 2 real, 1 integer.
int read_plot_column(int P, int COL, int N) {
  // Both readers fill the same real column; the kind returned later decides whether axis numbers
  // show decimals.
  const char type = store.PARTYP[P];
  if (ISINTG(type)) {
    RDCINT(store.PARUNT[P], COL, PLTDAT.data.data(), N, 1);
    return 1;
  }
  RDCREA(store.PARUNT[P], COL, PLTDAT.data.data(), N, 1);
  return 2;
}

}  // namespace

// Every check comes before the first column is read. A mode outside 1 to 4 or a test number out of
// range returns with REFUSED still 0, and then only the zeros in ICOLX and IPARX show that nothing
// was prepared.
void PLTPRP(int PLTMOD, const ParSel& PARSEL, const NpSel& NPSEL, int& REFUSED) {
  PlotOptions& o = PLTOPT;
  const int t = store.CURTST;
  // 1. Nothing plotted yet.
  REFUSED = 0;
  o.ICOLX = o.ICOLY = o.IPARX = o.IPARY = 0;
  // 2. The number of parameters the mode plots.
  static constexpr std::string_view count_msg[5] = {
      "", "One numerical parameter required for a Histogram.",
      "Two numerical parameters required for a Scattergram.",
      "One numerical parameter required for a Polar Histogram.",
      "Two numerical parameters required for a Polar Scattergram."};
  if (PLTMOD < 1 || PLTMOD > 4 || t < 1 || t > MAXTST) return;
  const bool pair = PLTMOD == 2 || PLTMOD == 4;
  // The count must match exactly: three selected parameters are refused for a scattergram just as
  // one is.
  if (NPSEL[t] != (pair ? 2 : 1)) {
    set_msglin(2, count_msg[PLTMOD]);
    REFUSED = 1;
    return;
  }
  // 3. Strings cannot be plotted.
  for (int i = 1; i <= NPSEL[t]; ++i) {
    // PARSEL gives a position in the test's parameter list, and PARLST turns it into the global
    // number that indexes PARTYP, PSTATS and PARNAM.
    if (ISSTRG(store.PARTYP[store.PARLST[t][PARSEL[t][i]]])) {
      set_msglin(2, pair ? "Numerical values only" : "Numerical values only.");
      REFUSED = 1;
      return;
    }
  }
  const int N = store.TESTS[t][TSNROW];
  // 4. X: the only parameter, or the second one clicked.
  o.ICOLX = 1;
  // Clicking A and then B puts B on X and A on Y, under the title "A vs B".
  o.IPARX = store.PARLST[t][PARSEL[t][pair ? 2 : 1]];
  if (pair) o.IPARY = store.PARLST[t][PARSEL[t][1]];
  // 5. X limits and column.
  o.XMIN = store.PSTATS[o.IPARX][PSMIN];
  o.XMAX = store.PSTATS[o.IPARX][PSMAX];
  o.KINDX = read_plot_column(o.IPARX, 1, N);
  // 6. Y limits and column.
  if (pair) {
    // With a single parameter this block is skipped, so YMIN, YMAX and KINDY keep the values of
    // the plot before.
    o.ICOLY = 2;
    o.YMIN = store.PSTATS[o.IPARY][PSMIN];
    o.YMAX = store.PSTATS[o.IPARY][PSMAX];
    o.KINDY = read_plot_column(o.IPARY, 2, N);
  }
  // 7. Title and captions.
  if (!pair) {
    PLTTXT.TITLE = blank_padded(used_part(store.PARNAM[o.IPARX]), PLTTXL);
    PLTTXT.XCAPTN = PLTTXT.TITLE;
    PLTTXT.YCAPTN = blank_padded("N", PLTTXL);
  } else {
    PLTTTL(PLTTXT.TITLE, store.PARNAM[o.IPARY], store.PARNAM[o.IPARX]);
    PLTTXT.XCAPTN = blank_padded(used_part(store.PARNAM[o.IPARX]), PLTTXL);
    PLTTXT.YCAPTN = blank_padded(used_part(store.PARNAM[o.IPARY]), PLTTXL);
  }
}

}  // namespace dorva
