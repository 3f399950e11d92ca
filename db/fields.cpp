// Field values by field code.
#include "db/fields.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "db/elements.hpp"
#include "db/entry.hpp"
#include "frame/format.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// Turns a field code into the text of that field for the current entry. KWVALU picks the source by
// the range the code falls in: a text section, a fixed 8-character field, the journal name, a mask
// word, or a value worked out here such as the class list, sum formula or cell volume. Mask words
// are scaled integers, so KWDECS supplies their decimals and number_text has FMTDIG set the point.
// KWWIDT goes through the same ranges to give a width without building the text, so a changed
// range must be changed in both.
constexpr std::array<std::string_view, NKWTAB> kKeywords = {
    "****", "****", "****", "****", "****", "****", "****", "****", "****", "****",  // 1..10
    "****", "****", "****", "****", "****", "****", "****", "****", "****", "****",  // 11..20
    "****", "****", "****", "****", "****", "****", "****", "****", "****", "****",  // 21..30
    "****", "FORM", "COMP", "QUAL", "SYNO", "AUTH", "CCOM", "REMA", "DISO", "ERRO",  // 31..40
    "PROP", "SURN", "TEXT", "NAME", "XNAM", "REFC", "PREF", "VOLU", "PAGE", "SPAC",  // 41..50
    "JRNL", "****", "****", "****", "****", "****", "****", "****", "****", "****",  // 51..60
    "ADAT", "MDAT", "MSDB", "CASN", "NBSI", "CDRE", "BATC", "CODE", "YEAR", "BCLA",  // 61..70
    "TOLE", "COOR", "SPGN", "RFAC", "TEMP", "MAXA", "ZVAL", "DENM", "DENX", "DENC",  // 71..80
    "CELA", "CELB", "CELC", "ALPH", "BETA", "GAMM", "MA27", "MA28", "RCP1", "RCP2",  // 81..90
    "RCP3", "RCP4", "RCP5", "RCP6", "SIGF", "MATF", "INTF", "CATF", "METR", "BRV2",  // 91..100
    "BRV1", "RCVO", "MA43", "MA44", "SCOR", "MA46", "MA47", "MA48", "ZPRI", "NRES",  // 101..110
    "BITS", "NW01", "NW02", "NW03", "ELEM", "CONN", "BTES", "CLAS", "SUMF", "RESF",  // 111..120
    "PEPT", "PCEL", "ACEL", "BCEL", "CCEL", "FCEL", "ICEL", "RCEL", "RESI", "USER",  // 121..130
    "GROU", "PDBS", "****", "****", "****", "GROU", "UP1A", "UP2A", "UP3B", "UP4B",  // 131..140
    "UP5B", "UP6B", "UP7B", "UP8X", "UP8Y", "UP8Z", "UP1B", "UP2B", "UP3A", "UP4A",  // 141..150
    "UP5A", "UP6A", "UP7A", "UP8A", "UPLA", "UPAC", "UPTR", "UP1R", "UP2R", "UP3R",  // 151..160
    "UP1M", "UP2M", "UP3M", "UP4M", "UP8B", "UPHD", "UPHH", "TRIC", "MONO", "ORTH",  // 161..170
    "TETR", "HEXA", "CUBI", "RHOM", "TC12", "TC13", "TC14", "TC15", "TC16", "TC17",  // 171..180
    "TC18", "TC19", "TC20", "TC21", "TC22", "TC23", "TC24", "DA25", "DA26", "DA27",  // 181..190
    "DA28", "DA29", "DA30", "DA31", "DA32", "****", "****", "****", "****", "****",  // 191..200
    ".EQ.", ".NE.", ".LT.", ".LE.", ".GT.", ".GE.", ".TO.", ".AND", ".OR.", ".NOT",  // 201..210
    "REFC", "ASER", "FDAT", "FCON", "FBIB", "JOUR", "POST", "NONE", "FSER", "V6DA",  // 211..220
    "NBSA", "BCCA", "MOL2", "CIF ", "MCOR", "FAMI", "EXAC", "****", "MVOL", "CVOL",  // 221..230
    "FWTX", "FWTC", "VOLX", "VOLC", "UNIS", "FLAG", "****", "****", "****", "EVER",  // 231..240
};
// A code is its index plus one, so a name added or dropped in the table would shift all later
// codes; these samples stop the build instead. Index 31 is code 32.
static_assert(kKeywords[31] == "FORM" && kKeywords[60] == "ADAT" && kKeywords[113] == "NW03" &&
                  kKeywords[117] == "CLAS" && kKeywords[186] == "TC24" && kKeywords[194] == "DA32" &&
                  kKeywords[223] == "CIF " && kKeywords[227] == "****" && kKeywords[239] == "EVER",
              "field codes of the keyword table");

// Journal names of the slots the program knows; every other slot is empty.
constexpr std::pair<int, std::string_view> kJournals[] = {
    {1, "Acta Crystallogr."}, {2, "J.Chem.Soc."}, {3, "Acta Chem.Scand."},
    {4, "J.Am.Chem.Soc."},    {6, "Nature (London)"},
};

// Taking 30 from the code gives the section number, 1 to 11.
constexpr int FLDSEC1 = 31, FLDSEC11 = 41;   // text sections 1..11
constexpr int FLDTXT1 = 46, FLDTXT5 = 50;    // the five 8-character text fields
constexpr int FLDJRN = 51;
// Taking 60 from the code gives the mask word, so code 77 reads word 17.
constexpr int FLDMSK1 = 61, FLDMSK54 = 114;  // mask words 1..54
constexpr int FLDCEL1 = 81, FLDCEL6 = 86;    // the cell words
constexpr int FLDCLS = 118, FLDSUM = 119, FLDMVL = 229, FLDCVL = 230;
constexpr int MASK_JOURNAL = 8, MASK_CLASS = 10, MASK_Z = 17, MASK_CELL = 21, MASK_CLIST = 56;
constexpr int SEC_CLASS = 12, SEC_SUMF = 24;

// Copies SOURCE into TEXT from its first place, cut at its size.
void put(std::string& text, std::string_view source) {
  // Never lengthens TEXT and leaves the rest of it alone, so callers blank it first.
  for (std::size_t k = 0; k < text.size() && k < source.size(); ++k) text[k] = source[k];
}

// Value of mask field CODE: the word (cell words without their decimals digit).
int mask_value(int code) {
  int v = CDMSK(code - 60);
  // The digit removed here is the one KWDECS returns as the number of decimals.
  if (code >= FLDCEL1 && code <= FLDCEL6) v /= 10;
  return v;
}

// v with d decimals, as step 4 writes it: FMTDIG, or "(i9)" left-aligned.
std::string number_text(long long v, int d) {
  // FMTDIG takes an int, so a larger value is shown as ten asterisks before any narrowing.
  if (v > INT32_MAX || v < INT32_MIN) return std::string(10, '*');
  if (d > 0) {
    std::string t;
    int n;
    FMTDIG(static_cast<int>(v), d, t, n);
    return t;
  }
  std::string t = blank_padded(fmt_int(v, 9), 10);
  LFTJST(t);
  return std::string(used_part(t));
}

int digit_count(long long v) {
  int n = 1;
  // Zero counts as one digit, and the sign is not counted: -120 gives 3.
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++n;
  return n;
}

float cell_value(int word) {
  int d = word % 10;
  // 123452 is 12345 with 2 decimals, so the result is 123.45.
  return static_cast<float>((word / 10) / std::pow(10.0, d));
}

std::string joined(const std::vector<std::string>& records) {
  std::string s;
  for (const std::string& r : records) s += r;
  return s;
}

std::string class_list() {
  std::vector<FmtValue> values;
  // The marker value means the classes are packed in another mask word, which KWSPLT takes apart
  // to be written as number pairs with a slash. Otherwise they are read one by one from their
  // section.
  if (CDMSK(MASK_CLASS) == CLSMRK) {
    std::array<int, 4> v{};
    int n = 0;
    KWSPLT(CDMSK(MASK_CLIST), v, n);
    for (int k = 0; k < n; ++k) values.emplace_back(v[k]);
    if (values.empty()) return {};
    return joined(fmt_write("(77(i2,'/',i3,','))", values));
  }
  int first, last;
  CDTXRG(SEC_CLASS, NCNSEC, entry.ENTTXD, first, last);
  for (int i = first; i <= last; ++i) values.emplace_back(static_cast<int>(entry.ENTCON[i - 1]));
  if (values.empty()) return {};
  return joined(fmt_write("(77(i2,','))", values));
}

// Each word holds an element code in its last three digits and the amount in thousandths above
// them: 12000006 is code 6 with amount 12.
std::string sum_formula() {
  int first, last;
  CDTXRG(SEC_SUMF, NCNSEC, entry.ENTTXD, first, last);
  if (last < first || first < 1) return {};
  std::vector<std::string> symbols;
  std::vector<FmtValue> values;
  // The values take views of these strings, so all symbols are stored before the second loop makes
  // the first view; a vector growing afterwards could move them.
  symbols.reserve(static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    int w = entry.ENTCON[i - 1];
    symbols.emplace_back(element_symbol(w % 1000));
  }
  for (int i = first; i <= last; ++i) {
    int w = entry.ENTCON[i - 1];
    values.emplace_back(std::string_view(symbols[static_cast<std::size_t>(i - first)]));
    // The small addition keeps a quotient just under a whole number from being cut to the one
    // below; real fractions are still dropped, 12.5 giving 12.
    values.emplace_back(static_cast<int>(static_cast<float>(w / 1000) / 1000.0f + 0.001f));
  }
  return joined(fmt_write("(78(a2,i4,','))", values));
}

// Blanks removed, commas made blanks.
std::string closed_up(const std::string& s) {
  std::string t = s;
  RMVBLK(t);
  CMMBLK(t);
  return t;
}

float cell_volume() {
  float v[6];
  for (int k = 0; k < 6; ++k) v[k] = cell_value(CDMSK(MASK_CELL + k));
  float vol;
  CELVOL(vol, v[0], v[1], v[2], v[3], v[4], v[5]);
  return vol;
}

}  // namespace

const std::array<std::string_view, NKWTAB> KWTAB = kKeywords;

void KWVALU(int code, std::string& text) {
  // TEXT keeps the size the caller gave it, which is the limit for every branch. An unknown code
  // or absent section leaves it blank.
  std::fill(text.begin(), text.end(), ' ');
  if (code >= FLDSEC1 && code <= FLDSEC11) {
    int first, last;
    CDTXRG(code - 30, NCNSEC, entry.ENTTXD, first, last);
    if (last < first || first < 1) return;
    std::string_view sec(entry.ENTTXT.data() + first - 1, static_cast<std::size_t>(last - first + 1));
    // A section that is too long is reported, but as much as fits is still delivered.
    if (sec.size() > text.size()) {
      unit_write_record(6, " WARNING - *" + std::string(KWTAB[code - 1]) + " truncated by KWVALU for entry " +
                               std::string(entry.ENTTXT.data(), ZEL_REFCODE_LENGTH));
    }
    put(text, sec);
  } else if (code >= FLDTXT1 && code <= FLDTXT5) {
    put(text, std::string_view(entry.ENTTXT.data() + 8 * (code - FLDTXT1), 8));
  } else if (code == FLDJRN) {
    JNLNAM(CDMSK(MASK_JOURNAL), text);
  } else if (code >= FLDMSK1 && code <= FLDMSK54) {
    put(text, number_text(mask_value(code), KWDECS(code)));
  } else if (code == FLDCLS) {
    put(text, closed_up(class_list()));
  } else if (code == FLDSUM) {
    put(text, closed_up(sum_formula()));
  } else if (code == FLDMVL || code == FLDCVL) {
    double v = cell_volume();
    // Z is stored in hundredths, hence the factor of 100: a cell of 1000 with a Z word of 400
    // gives 250. Without a Z the volume of the whole cell is given.
    if (code == FLDMVL && CDMSK(MASK_Z) > 0) v = 100.0f * static_cast<float>(v) / static_cast<float>(CDMSK(MASK_Z));
    int d = KWDECS(code);
    // Rounded to a scaled integer so that number_text can set the point: 250.1234 with 3 decimals
    // becomes 250123 and is written "250.123".
    put(text, number_text(std::llround(v * std::pow(10.0, d)), d));
  }
}

int KWWIDT(int code) {
  if (code >= FLDSEC1 && code <= FLDSEC11) {
    int first, last;
    CDTXRG(code - 30, NCNSEC, entry.ENTTXD, first, last);
    // An absent section has its end before its start and gives width 0.
    return std::max(0, last - first + 1);
  }
  if (code >= FLDTXT1 && code <= FLDTXT5) return 8;
  if (code == FLDJRN) return JNLLEN(CDMSK(MASK_JOURNAL));
  if (code >= FLDMSK1 && code <= FLDMSK54) {
    long long v = mask_value(code);
    int w = digit_count(v);
    if (v < 0) ++w;
    if (KWDECS(code) > 0) ++w;
    return w;
  }
  // Class list, formula and volumes would have to be built to be measured, so they get -1, as do
  // unknown codes.
  return -1;
}

void KWNAME(std::string& text, int code) {
  // A code outside the table gives four blanks, the length of a real name.
  text = code >= 1 && code <= NKWTAB ? std::string(KWTAB[code - 1]) : std::string(4, ' ');
}

int KWDECS(int code) {
  switch (code) {
    case 71: case 77: case 109: return 2;
    case 74: case 92: case 93: case 94: return 4;
    case 78: case 79: case 80: return 3;
    case 89: case 90: case 91: return 5;
    case FLDMVL: return 3;
    default: break;
  }
  // Cell words carry their own number of decimals, so the answer depends on the current entry as
  // well as the code.
  if (code >= FLDCEL1 && code <= FLDCEL6) return CDMSK(code - 60) % 10;
  return 0;
}

// Sets a decimal point D digits from the right without a zero before it: 5 with 3 decimals gives
// ".005", and -12345 with 2 gives "-123.45". Zero is plain "0" whatever D is.
void FMTDIG(int v, int d, std::string& text, int& length) {
  if (v == 0) {
    text = "0";
    length = 1;
    return;
  }
  long long a = v < 0 ? -static_cast<long long>(v) : v;
  std::string digits = std::to_string(a);
  if (d > 0) {
    if (static_cast<int>(digits.size()) <= d)
      digits = "." + std::string(static_cast<std::size_t>(d) - digits.size(), '0') + digits;
    else
      digits.insert(digits.size() - static_cast<std::size_t>(d), ".");
  }
  text = (v < 0 ? "-" : "") + digits;
  length = static_cast<int>(text.size());
}

// Cuts V into four two-digit groups and closes up over the zero ones: 12003405 gives 12, 34, 5 and
// a count of 3. Places from COUNT on are left as they were.
void KWSPLT(int v, std::array<int, 4>& values, int& count) {
  const int groups[4] = {(v / 1000000) % 100, (v / 10000) % 100, (v / 100) % 100, v % 100};
  count = 0;
  for (int g : groups)
    if (g != 0) values[static_cast<std::size_t>(count++)] = g;
}

void CELVOL(float& volume, float a, float b, float c, float alpha, float beta, float gamma) {
  volume = 0.0f;
  constexpr float CELMIN = 0.001f;
  constexpr float RAD = 0.017453289f;
  if (a < CELMIN || b < CELMIN || c < CELMIN || alpha < CELMIN || beta < CELMIN || gamma < CELMIN) return;
  float al = alpha * RAD, be = beta * RAD, ga = gamma * RAD;
  // Half the sum of the angles; with all three at 90 degrees the four sines multiply to 0.25, the
  // root is 0.5 and the volume is just a * b * c.
  float s = (al + be + ga) / 2.0f;
  float p = std::sin(s) * std::sin(s - al) * std::sin(s - be) * std::sin(s - ga);
  // Angles that enclose no volume: 0, not the root of a negative number.
  if (!(p > 0.0f)) return;
  volume = 2.0f * a * b * c * std::sqrt(p);
}

// Returns the number of characters put in TEXT, which is less than JNLLEN gives when TEXT is too
// short for the name. An unknown slot leaves blanks and returns 0.
int JNLNAM(int code, std::string& text) {
  std::fill(text.begin(), text.end(), ' ');
  for (const auto& [slot, name] : kJournals)
    if (slot == code) {
      put(text, name);
      return static_cast<int>(std::min(name.size(), text.size()));
    }
  return 0;
}

int JNLLEN(int code) {
  for (const auto& [slot, name] : kJournals)
    if (slot == code) return static_cast<int>(name.size());
  return 0;
}

}  // namespace dorva
