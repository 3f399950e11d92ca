// The configuration file (colours and numeric settings), the colour table
// with its built-in values and the predefined colour names.
#include <algorithm>
#include <cmath>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {
namespace {

// Fills the settings in CNFSET, the colours in GL260 and the named colours in GLCNAM, first from
// constants and then from a text file of "number = value" lines. RDCONF drives the reading: it
// resets the settings through CNFDEF, counts the names, opens the file and hands its lines to
// read_line, which stores a colour for 0..15 or a setting for 16..40. The names must be in GLCNAM
// before that, since RDCONF ends the run without them. A refused line is reported and skipped, and
// the earlier value stays.
struct NamedColour {
  std::string_view name;
  int r, g, b;
};

// Built-in values of colours 0..15.
constexpr std::array<std::array<int, 3>, 16> BUILTIN = {{
    {0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {0, 255, 0},
    {0, 0, 255},   {0, 255, 255},   {255, 0, 255}, {255, 255, 0},
    {255, 128, 0}, {128, 255, 0},   {0, 255, 128}, {0, 128, 255},
    {128, 0, 255}, {255, 0, 128},   {85, 85, 85},  {170, 170, 170},
}};

// The predefined colour names in slot order; slots 52..55 stay blank.
constexpr std::array<NamedColour, 51> NAMES = {{
    {"Aquamarine", 127, 255, 212},  {"Azure", 240, 255, 255},
    {"Beige", 245, 245, 220},       {"Black", 0, 0, 0},
    {"Blue", 0, 0, 255},            {"BlueCyan", 0, 128, 255},
    {"BlueMagenta", 128, 0, 255},   {"Brown", 165, 42, 42},
    {"Cyan", 0, 255, 255},          {"DarkGray", 85, 85, 85},
    {"DarkGreen", 0, 100, 0},       {"DarkGrey", 85, 85, 85},
    {"DarkOrange", 255, 140, 0},    {"DarkViolet", 148, 0, 211},
    {"DeepPink", 255, 20, 147},     {"DimGray", 105, 105, 105},
    {"DimGrey", 105, 105, 105},     {"ForestGreen", 34, 139, 34},
    {"Gold", 255, 215, 0},          {"Gray", 192, 192, 192},
    {"Green", 0, 255, 0},           {"GreenCyan", 0, 255, 128},
    {"GreenYellow", 128, 255, 0},   {"Grey", 192, 192, 192},
    {"Lavender", 230, 230, 250},    {"LightBlue", 173, 216, 230},
    {"LightCyan", 224, 255, 255},   {"LightGray", 170, 170, 170},
    {"LightGreen", 152, 251, 152},  {"LightGrey", 170, 170, 170},
    {"LightPink", 255, 182, 193},   {"LightYellow", 255, 255, 224},
    {"LimeGreen", 50, 205, 50},     {"Magenta", 255, 0, 255},
    {"Maroon", 176, 48, 96},        {"MediumBlue", 0, 0, 205},
    {"MediumPurple", 147, 112, 219}, {"NavyBlue", 0, 0, 128},
    {"Orange", 255, 128, 0},        {"Pink", 255, 192, 203},
    {"Purple", 160, 32, 240},       {"Red", 255, 0, 0},
    {"RedMagenta", 255, 0, 128},    {"RoyalBlue", 65, 105, 225},
    {"SkyBlue", 135, 206, 235},     {"SpringGreen", 0, 255, 127},
    {"Tan", 210, 180, 140},         {"Turquoise", 64, 224, 208},
    {"Violet", 238, 130, 238},      {"White", 255, 255, 255},
    {"Yellow", 255, 255, 0},
}};
static_assert(NAMES.size() == 51);

// The number is both the index into the CNFSET arrays and what stands before "=" in the file.
// Setting 18 starts at 75 and takes 20 to 150, both ends included.
struct Setting {
  int number;
  float value, vmin, vmax;
};
constexpr std::array<Setting, 9> SETTINGS = {{
    {16, 1, 0, 500}, {17, 3, 1, 15}, {18, 75, 20, 150}, {30, 1, 1, 6}, {31, 1, 1, 2},
    {32, 36, 0, 5000}, {33, 36, 0, 5000}, {34, 36, 0, 5000}, {35, 36, 0, 5000},
}};

constexpr int LINLEN = 80;  // characters read of a configuration line

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

// Shifts the text left and refills with blanks, so the length stays the same: "  17" becomes "17
// ". An all-blank string comes back as it is.
std::string left_justified(std::string s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos || b == 0) return s;
  std::string r = s.substr(b);
  r.resize(s.size(), ' ');
  return r;
}

// Messages of the reader go list-directed to the message unit.
void say(std::string_view text) { gl_line(gl_frame::libunt(6), text); }

// Shows the line as it was read, with its comment; the caller must still return by itself.
void refuse(std::string_view text, const std::string& line) {
  say(text);
  say(line);
}

void read_line(const std::string& line) {
  // Comment from the first "!"; the rest left-justified.
  std::string text = line;
  auto bang = text.find('!');
  // Blanks replace the comment so that the text stays LINLEN long: a "!" at position 20 gives 60
  // blanks.
  if (bang != std::string::npos) text.replace(bang, std::string::npos, LINLEN - bang, ' ');
  text = left_justified(text);
  if (text.find_first_not_of(' ') == std::string::npos) return;

  auto eq = text.find('=');
  // The text is left-justified by now, so "=" at position 0 means that no number stands before it.
  if (eq == std::string::npos || eq == 0) {
    refuse("ERROR in Configuration file. Line should begin with its number, then \"=\".  Ignoring line:",
           line);
    return;
  }
  int n = 0, ierr = 0;
  gl_frame::txtint(std::string_view(text).substr(0, eq), n, ierr);
  if (ierr != 0) {
    refuse("ERROR in Configuration file.  Line does not begin with a number.  Ignoring line:", line);
    return;
  }
  std::string value = text;
  // Blanking the number and "=" instead of cutting them keeps the full width, which the
  // 15-character name comparison below relies on.
  value.replace(0, eq + 1, eq + 1, ' ');
  value = left_justified(value);
  for (char& c : value) {
    if (c == ',') c = ' ';
  }

  // Tested before any table is indexed, so a setting's index is at most 40.
  if (n > 40) {
    refuse("ERROR in configuration file.  Don't know how to decode the following line:", line);
    return;
  }
  if (n >= 16) {
    float v = 0;
    gl_frame::txtrea(value, v, ierr);
    if (ierr != 0) {
      refuse("ERROR - Invalid number - WAS IT A COLOUR NAME???? ", line);
      return;
    }
    auto k = static_cast<std::size_t>(n);
    float lo = CNFSET.VMIN[k], hi = CNFSET.VMAX[k];
    // Two limits of practically zero mean that the setting has no range. Otherwise the limits
    // count as legal: "17 = 15" is stored, "17 = 20" is refused.
    if ((std::fabs(lo) < 0.00001f && std::fabs(hi) < 0.00001f) || (lo <= v && v <= hi)) {
      CNFSET.VALUE[k] = v;
    } else {
      refuse("ERROR - Value outside of legal range. Ignoring line:", line);
    }
    return;
  }
  // A negative number addresses no colour.
  if (n < 0) {
    refuse("ERROR in configuration file.  Colour number must not be negative.  Ignoring line:",
           line);
    return;
  }
  // A reference, so the assignments below change the colour table directly.
  auto& rgb = GL260.RGB[static_cast<std::size_t>(n)];
  int nwords = 0, nvalues = 0;
  std::vector<float> values;
  gl_frame::linprs(value, nwords, nvalues, values);
  // Anything but exactly three numbers is looked up as a colour name, so "4 = 255, 0" ends as an
  // unknown colour.
  if (nvalues == 3) {
    for (int k = 0; k < 3; ++k) rgb[static_cast<std::size_t>(k)] = nint(values[static_cast<std::size_t>(k)]);
    return;
  }
  if (GLCNAM.NNAMES < 1) {
    say("ERROR - Possible missing items in BLOCK DATA?");
    refuse("        Cannot process named colours - Ignoring line:", line);
    return;
  }
  // Names are stored blank-padded to 15, so "SkyBlue" must be compared with its 8 trailing blanks.
  std::string wanted = upper(value.substr(0, 15));
  // Stopping at NNAMES keeps an empty value from matching the blank slots at the end of the table,
  // which would set the colour to black.
  for (int i = 0; i < GLCNAM.NNAMES; ++i) {
    const auto& slot = static_cast<std::size_t>(i);
    if (upper(GLCNAM.NAME[slot]) == wanted) {
      rgb = GLCNAM.RGB[slot];
      return;
    }
  }
  say("ERROR - No such predefined colour: " + value);
  refuse("        Ignoring the following line:", line);
}

}  // namespace

// Both ends are included and must lie within 0..15, as neither is checked; first above last
// changes nothing.
void gl_builtin_colours(int first, int last) {
  for (int i = first; i <= last; ++i) {
    GL260.RGB[static_cast<std::size_t>(i)] = BUILTIN[static_cast<std::size_t>(i)];
  }
}

void gl_fill_colour_names() {
  for (std::size_t i = 0; i < MAXCNM; ++i) {
    if (i < NAMES.size()) {
      GLCNAM.NAME[i] = blank_padded(NAMES[i].name, 15);
      GLCNAM.RGB[i] = {NAMES[i].r, NAMES[i].g, NAMES[i].b};
    } else {
      // Blank names mark the unused slots, which RDCONF leaves out when it counts from the end.
      GLCNAM.NAME[i] = std::string(15, ' ');
      GLCNAM.RGB[i] = {0, 0, 0};
    }
  }
}

void CNFDEF() {
  // Clears everything first, so values read from a file earlier are lost and not only those listed
  // in SETTINGS.
  CNFSET = CnfSet{};
  for (const auto& s : SETTINGS) {
    auto k = static_cast<std::size_t>(s.number);
    CNFSET.VALUE[k] = s.value;
    CNFSET.VMIN[k] = s.vmin;
    CNFSET.VMAX[k] = s.vmax;
  }
}

void RDCONF(int LUNIT) {
  // Once a file has been opened, later calls return here and leave the settings as they are.
  if (!GLWORK.rdconf_pending) return;
  CNFDEF();
  int count = 0;
  // Searches backwards for the last name that is not blank, so a blank slot between names would
  // still be counted. The 51 built-in names give 51.
  for (int i = MAXCNM; i >= 1; --i) {
    if (GLCNAM.NAME[static_cast<std::size_t>(i - 1)].find_first_not_of(' ') != std::string::npos) {
      count = i;
      break;
    }
  }
  if (count == 0) {
    say("ERROR - No predefined colours.  Possible problem with BLOCK DATA???? ");
    run_stop();
  }
  // Set before any line is read, because it bounds the name search in read_line.
  GLCNAM.NNAMES = count;

  if (gl_frame::flopen(LUNIT, "OLD") != 0) {
    // Tried again at the next GLINIT, but the user is told only once.
    if (!GLWORK.rdconf_warned) {
      GLWORK.rdconf_warned = true;
      say("WARNING - Could not open MELVO CONFIGURATION file:");
      say("          Using default colour map instead.");
    }
    return;
  }
  // Cleared only after a successful open; a failed one leaves it set, so the next call starts over
  // from the defaults.
  GLWORK.rdconf_pending = false;
  std::string record;
  // End of file and a read error both end the loop, and the lines already taken stay in force.
  while (unit_read_record(LUNIT, record) == 0) {
    std::string line = blank_padded(record, LINLEN);
    gl_frame::nulspc(line);
    read_line(line);
  }
  unit_close(LUNIT);
}

}  // namespace dorva
