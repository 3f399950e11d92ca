// The 2D chemical diagram of the current entry: the diagram tables built
// from the entry's connectivity sections (DIA2D), the layout state of the
// diagram pane, and the routines that lay out and draw atoms, labels and
// bonds. Tables count from 1 as the callers do: element 0 of every array is
// unused, atom n is IATX[n], bond b is IBO[b]. The atom colours KCOLA are
// the fragment-highlight table (HILFLG.KCOLA[n - 1], db/shown_entry.hpp).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace dorva {

constexpr int MAXA2D = 4000;   // diagram atoms
constexpr int MAXB2D = 6000;   // diagram bonds
constexpr int MAXLIG = 9;      // bracket groups
constexpr int MAXREP = 40;     // repeat units
constexpr int MAXRTB = 9;      // residue records and labels
constexpr int RESLEN = 400;    // residue label text
constexpr int MAXCON = 20;     // connections of one atom
constexpr int MAXRNG = 50;     // atoms of a ring walk
constexpr int MAXCIR = 20;     // points of an aromatic ring
constexpr int MAXLTX = 160;    // label text

// DIA2D: the diagram tables of one entry.
struct Diagram2D {
  int NAT2D = 0;
  std::array<int, MAXA2D + 1> IATX{}, IATY{}, LIG{}, ISPEC{}, ICHG{}, IHYD{}, IREP{}, ATSTAT{};
  std::array<std::string, MAXA2D + 1> LAB{};   // 2-character element symbols
  std::array<float, MAXA2D + 1> LABEXT{};
  int NBND2D = 0;
  std::array<int, MAXB2D + 1> IBO{}, JBO{}, IBT{}, KCOLB{};
  std::array<int, MAXLIG + 1> LIGCNT{};
  int NLIG = 0;
  std::array<std::array<int, 4>, MAXLIG + 1> LIGBOX{};
  std::array<int, MAXREP + 1> REPCNT{};
  int NREP = 0;
  int NRESTB = 0;
  std::array<std::array<int, 5>, MAXRTB + 1> RESTAB{};   // words 1..4 of each residue record
  std::array<std::string, MAXRTB + 1> RESTXT{};
  std::array<int, MAXRTB + 1> RESX{}, RESY{};
  Diagram2D() { reset(); }
  void reset();
};
inline Diagram2D DIA2D;

// The layout state of the diagram pane and the connection tables.
struct Layout2D {
  std::array<float, 4> BOX2D{160, 3900, 520, 3071};  // x1, x2, y1, y2
  float SCL2D = 1.0f;                    // diagram units per device unit
  float CHHGT = 35.0f, CHWID = 35.0f * 0.75f;
  float lastx = 0, lasty = 0;            // last drawn diagram point
  std::array<int, 4> pane{0, 0, 0, 0};    // pane rectangle x1, y1, x2, y2 (device units)
  bool first_op = true;                  // G200's first call
  bool text_set = false;                 // G2SEA's label text settings made
  int text_mode = 0;                     // label text settings: graphic text mode,
  float text_advance = 0, text_aspect = 0, text_spacing = 0;  // advance, width/height, spacing
  std::array<int, MAXA2D + 1> NATCON{};
  std::vector<std::array<int, MAXCON>> ATCON = std::vector<std::array<int, MAXCON>>(MAXA2D + 1);
  std::array<float, MAXB2D + 1> BNDUX{}, BNDUY{}, BNDLEN{};
  std::array<int, MAXB2D + 1> BNDDON{};
  // Ring points of G2RCIR.
  std::array<float, MAXCIR + 1> CIRX{}, CIRY{};
  // The three markers of the last table build are ENTCCH.MARK[0..2].
  // G210HK's two switches (nothing sets them).
  int hook_switch1 = 0, hook_switch2 = 0;
  void reset() { *this = Layout2D{}; }
};
inline Layout2D G2LAY;

// A recording back end for the diagram's output: while on, every move,
// draw, circle, text and colour call is stored here in device units instead
// of going to the graphics library (tests and checks of exact positions).
struct DiagramOp {
  char kind;        // 'M' move, 'D' draw, 'C' circle, 'T' text, 'L' line colour,
                    // 'X' text colour, 'W' line width, 'S' character size, 'G' device call,
                    // 'A' a label string as G2LTXT got it (diagram units)
  float x = 0, y = 0, r = 0;
  int value = 0;
  std::string text;
};
struct DiagramRecorder {
  bool on = false;
  std::vector<DiagramOp> ops;
  void reset() { *this = DiagramRecorder{}; }
};
inline DiagramRecorder G2REC;

// Tables (from the current entry).
void G210();
void G210BT();
void G210RS();
void G210RN(const std::string& TEXT, std::string& RTEXT, int FIRST, int LAST, int& X, int& Y);
void G210RC(int n, const std::array<int, MAXRTB + 1>& x, const std::array<int, MAXRTB + 1>& y);
void G210RT(const std::array<std::string, MAXRTB + 1>& texts);
void G210HK();
void G210MG();

// Layout and bonds.
void G200(int OP);
void G2GINI();
void G2GEND();
void NOCHEM();
void G2SEA();
void G2FIT(float& X1, float& Y1, float& X2, float& Y2);
void G2CONN();
void G2DRBN();
void G2RING(int BOND, std::array<int, MAXRNG + 1>& RATOM, std::array<int, MAXRNG + 1>& RBOND, int& NR,
            float& CX, float& CY, int& FAIL);
void G2RCIR(int MODE, int& K, float X, float Y, float& R);
void G2LINE(float X, float Y, int PEN);
void DASH(float& X1, float& Y1, float X2, float Y2, int& N);
void G2WAVY(float X1, float Y1, float X2, float Y2);
void G2CIRC(float X, float Y, float R);
void G2CHSZ(float H, float W, float S);
// The pane rectangle in device units: the viewer's VPDIAG keeps its own
// copy and hands it on here before the first draw.
void set_diagram_pane(int X1, int Y1, int X2, int Y2);

// Labels.
void G2LABS();
void G2LTXT(float X, float Y, const std::string& TEXT, int N);
void G2ITOC(int I, std::string& TEXT8, int& LEN);

// Group abbreviations: the text and width of group code CODE for atom J
// facing right (attachment on the left) or left; false for a code without
// a form.
bool group_form(int code, int j, bool left_facing, std::string& text, float& width);
// Width in characters that the layout reserves for group code CODE (1..48).
float group_layout_width(int code);

// Output layer (recorded or sent to the graphics library).
void dg_line_colour(int c);
void dg_text_colour(int c);
void dg_line_width(int w);
void dg_char(float x, float y, const std::string& text);
// The width of TEXT drawn at the current size, in diagram units; 0 while
// recording or without a device (callers then keep their own advances).
float dg_text_width(const std::string& text);

}  // namespace dorva
