// Stand-ins for the frame services of frame_link.hpp until the frame's own
// routines are linked in; each follows the frame routine's rules.
#include "graphics/frame_link.hpp"

#include <cstdio>
#include <map>

#include "frame/units.hpp"

namespace dorva::gl_frame {
namespace {
struct FrameLink {
  int trmwrd = 0;
  bool trmsel_done = false;
  std::map<int, std::string> names;
};
FrameLink link;

std::string first_word10(std::string_view text) {
  std::string w(text.substr(0, 10));
  auto b = w.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  w = w.substr(b);
  auto e = w.find(' ');
  return e == std::string::npos ? w : w.substr(0, e);
}
}  // namespace

int& trmwrd() { return link.trmwrd; }

void trmsel() {
  if (link.trmsel_done) return;
  link.trmsel_done = true;
  if ((link.trmwrd & 0xB800) == 0) link.trmwrd = 0x8000;
}

int libunt(int /*word*/) { return 0; }

std::string untfnm(int unit) {
  auto it = link.names.find(unit);
  if (it != link.names.end()) return it->second;
  if (unit == 32) return "melvo.fig";
  return {};
}

void set_unit_name(int unit, std::string name) { link.names[unit] = std::move(name); }

int flopen(int unit, std::string_view status) {
  OpenSpec spec;
  spec.file = untfnm(unit);
  spec.status = std::string(status);
  return unit_open(unit, spec) == 0 ? 0 : -1;
}

void txtint(std::string_view text, int& value, int& ierr) {
  ierr = 0;
  value = 0;
  std::string w(text.substr(0, 10));
  auto b = w.find_first_not_of(' ');
  if (b == std::string::npos) return;
  w = w.substr(b);
  auto e = w.find_last_not_of(' ');
  w = w.substr(0, e + 1);
  if (w.size() > 1 && (w.back() == '+' || w.back() == '-')) {
    w = w.back() + w.substr(0, w.size() - 1);
  }
  auto sp = w.find(' ');
  std::string word = sp == std::string::npos ? w : w.substr(0, sp);
  int sign = 1;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    if (word[0] == '-') sign = -1;
    word.erase(0, 1);
  }
  int v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') { value = 0; ierr = 1; return; }
    v = v * 10 + (c - '0');
  }
  value = sign * v;
}

void txtrea(std::string_view text, float& value, int& ierr) {
  ierr = 0;
  value = 0;
  std::string word = first_word10(text);
  if (word.empty()) return;
  int sign = 1;
  if (word[0] == '-') { sign = -1; word.erase(0, 1); }
  long long v = 0;
  int decimals = 0;
  bool point = false;
  for (char c : word) {
    if (c == '.') {
      if (point) { ierr = 1; return; }
      point = true;
    } else if (c >= '0' && c <= '9') {
      v = v * 10 + (c - '0');
      if (point) ++decimals;
    } else {
      ierr = 1;
      return;
    }
  }
  double d = static_cast<double>(v);
  for (int k = 0; k < decimals; ++k) d /= 10.0;
  value = static_cast<float>(sign * d);
}

void linprs(std::string_view line, int& nwords, int& nvalues, std::vector<float>& values) {
  nwords = 0;
  nvalues = 0;
  values.assign(40, 0.0f);
  std::string rest(line.substr(0, 80));
  int items = 0;
  while (items < 40) {
    auto b = rest.find_first_not_of(' ');
    if (b == std::string::npos) break;
    rest = rest.substr(b);
    auto e = rest.find(' ');
    std::string item = e == std::string::npos ? rest : rest.substr(0, e);
    rest = e == std::string::npos ? std::string() : rest.substr(e);
    ++items;
    int sign = 1;
    std::string body = item;
    if (body.size() > 1 && (body[0] == '+' || body[0] == '-')) {
      if (body[0] == '-') sign = -1;
      body.erase(0, 1);
    }
    int points = 0;
    bool digits_only = !body.empty();
    for (char c : body) {
      if (c == '.') ++points;
      else if (c < '0' || c > '9') digits_only = false;
    }
    if (digits_only && points <= 1 && body != ".") {
      long long v = 0;
      int after = 0;
      bool seen = false;
      for (char c : body) {
        if (c == '.') { seen = true; continue; }
        v = v * 10 + (c - '0');
        if (seen) ++after;
      }
      double d = static_cast<double>(sign * v);
      for (int k = 0; k < after; ++k) d /= 10.0;
      values[static_cast<std::size_t>(items - 1)] = static_cast<float>(d);
      ++nvalues;
    } else {
      ++nwords;
    }
  }
}

void nulspc(std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\0') continue;
    line[i] = ' ';
    char pos[8];
    std::snprintf(pos, sizeof pos, "%2d", static_cast<int>(i + 1));
    unit_write_record(0, std::string(" WARNING - NULL character encountered at position ") + pos +
                             " in the following line:");
    unit_write_record(0, " " + line);
    unit_write_record(0, "           That NULL character is converted to a SPACE.");
  }
}

void chtran(std::string& text, int i, int j) {
  for (int k = i; k <= j && k <= static_cast<int>(text.size()); ++k) {
    char& c = text[static_cast<std::size_t>(k - 1)];
    if (c == '\0') c = ' ';
    else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

void nulmsg(std::string_view) {}

}  // namespace dorva::gl_frame
