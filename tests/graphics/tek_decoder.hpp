// Independent decoders of the terminal command streams, written from the
// terminals' encodings: every byte must belong to a command, and each
// command comes back as one readable line.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorva::test {

// 4100/4200 host syntax. Parameters: i integer, a 12-bit address, s
// counted string, n a count followed by that many integers.
class Tek4100Decoder {
 public:
  explicit Tek4100Decoder(std::string bytes) : b_(std::move(bytes)) {}

  std::vector<std::string> decode() {
    std::vector<std::string> out;
    while (p_ < b_.size()) {
      unsigned char c = next();
      if (c == ' ' && b_.compare(p_, 3, "\x1d\x1b\x1a") == 0) {
        p_ += 3;
        out.push_back("GIN");  // crosshair cursor on
      } else if (c == 27) {
        out.push_back(escape());
      } else if (c == 29) {
        std::string s = "VEC";
        while (peek() != 31) s += " " + addr();
        next();
        out.push_back(s);
      } else if (c == 31) {
        std::string s = "ALPHA '";
        while (p_ < b_.size() && peek() >= 32) s += static_cast<char>(next());
        out.push_back(s + "'");
      } else if (c == 7) {
        out.push_back("BELL");
      } else {
        fail("stray byte");
      }
    }
    return out;
  }

 private:
  std::string escape() {
    unsigned char c = next();
    if (c == 12) return "CLEAR";
    std::string key{static_cast<char>(c), static_cast<char>(next())};
    static const std::map<std::string, std::string> sig = {
        {"%!", "i"},  {"LF", "a"},   {"LG", "a"},  {"LH", "a"},  {"LT", "s"},  {"LP", "ai"},
        {"LE", ""},   {"ML", "i"},   {"MT", "i"},  {"MV", "i"},  {"MM", "i"},  {"MP", "i"},
        {"MC", "iii"}, {"MQ", "i"},  {"TG", "in"}, {"KA", "i"},  {"LI", "iii"}, {"LL", "i"},
        {"LZ", ""},   {"SK", "i"},   {"SP", "a"},  {"SV", "ii"}, {"SX", "ia"}, {"IE", "ii"},
        {"ID", "i"},  {"IU", "n"},   {"UC", "iiaa"}, {"NF", "i"}, {"TM", "iii"}, {"IM", "i"},
        {"NT", "n"},
    };
    auto it = sig.find(key);
    if (it == sig.end()) fail("unknown command " + key);
    std::string s = key;
    for (char t : it->second) {
      if (t == 'i') s += " " + std::to_string(integer());
      if (t == 'a') s += " " + addr();
      if (t == 'n') {
        int n = integer();
        s += " " + std::to_string(n);
        for (int k = 0; k < n; ++k) s += " " + std::to_string(integer());
      }
      if (t == 's') {
        int n = integer();
        s += " '";
        for (int k = 0; k < n; ++k) s += static_cast<char>(next());
        s += "'";
      }
    }
    return s;
  }

  // Hi-I characters 64..127 carry six bits each; the closing Lo-I character
  // 32..63 four bits and the sign (16 set: positive).
  int integer() {
    int acc = 0;
    for (;;) {
      unsigned char c = next();
      if (c >= 64 && c <= 127) {
        acc = (acc << 6) | (c & 63);
      } else if (c >= 32 && c <= 63) {
        int v = (acc << 4) | (c & 15);
        return (c & 16) ? v : -v;
      } else {
        fail("bad integer byte");
      }
    }
  }

  // High y, extra, low y, high x, low x, each with its tag bits.
  std::string addr() {
    int hy = tagged(32, 63), ex = tagged(96, 127), ly = tagged(96, 127), hx = tagged(32, 63),
        lx = tagged(64, 95);
    int y = ((hy & 31) << 7) | ((ly & 31) << 2) | ((ex >> 2) & 3);
    int x = ((hx & 31) << 7) | ((lx & 31) << 2) | (ex & 3);
    return std::to_string(x) + "," + std::to_string(y);
  }

  int tagged(int lo, int hi) {
    unsigned char c = next();
    if (c < lo || c > hi) fail("address byte out of its range");
    return c;
  }

  unsigned char next() {
    if (p_ >= b_.size()) fail("stream ends inside a command");
    return static_cast<unsigned char>(b_[p_++]);
  }
  unsigned char peek() const { return p_ < b_.size() ? static_cast<unsigned char>(b_[p_]) : 0; }
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(why + " at byte " + std::to_string(p_));
  }

  std::string b_;
  std::size_t p_ = 0;
};

// 4014: ESC + 96..103 line style, ESC FF clear, GS vector mode (first
// address dark), US alpha mode with its characters, BEL. Addresses are high
// y, low y, high x, low x of a 10-bit grid, reported here in 12-bit units.
class Tek4014Decoder {
 public:
  explicit Tek4014Decoder(std::string bytes) : b_(std::move(bytes)) {}

  std::vector<std::string> decode() {
    std::vector<std::string> out;
    bool graph = false, dark = false;
    while (p_ < b_.size()) {
      unsigned char c = static_cast<unsigned char>(b_[p_++]);
      if (!graph && c == ' ' && b_.compare(p_, 3, "\x1d\x1b\x1a") == 0) {
        p_ += 3;
        out.push_back("GIN");  // crosshair cursor on
      } else if (c == 27) {
        unsigned char d = static_cast<unsigned char>(b_.at(p_++));
        if (d == 12) {
          out.push_back("CLEAR");
        } else if (d >= 96 && d <= 127) {
          out.push_back("STYLE " + std::to_string(d - 96));
        } else {
          fail("unknown escape");
        }
      } else if (c == 29) {
        graph = true;
        dark = true;
      } else if (c == 31) {
        graph = false;
        std::string s;
        while (p_ < b_.size() && static_cast<unsigned char>(b_[p_]) >= 32) s += b_[p_++];
        if (!s.empty()) out.push_back("TEXT '" + s + "'");
      } else if (c == 7) {
        out.push_back("BELL");
      } else if (graph && c >= 32) {
        --p_;
        int hy = b_.at(p_++) & 31;
        int ly = b_.at(p_++) & 31;
        int hx = b_.at(p_++) & 31;
        int lx = b_.at(p_++) & 31;
        int x = ((hx << 5) | lx) * 4, y = ((hy << 5) | ly) * 4;
        out.push_back(std::string(dark ? "MOVE " : "DRAW ") + std::to_string(x) + "," +
                      std::to_string(y));
        dark = false;
      } else {
        fail("stray byte");
      }
    }
    return out;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(why + " at byte " + std::to_string(p_));
  }
  std::string b_;
  std::size_t p_ = 0;
};

// The stream without its line ends, after checking that no line is longer
// than the terminal's 80 characters.
inline std::string join_lines(const std::string& stream, std::size_t max_line, bool& ok) {
  std::string out;
  std::size_t len = 0;
  ok = true;
  for (char c : stream) {
    if (c == '\n') {
      len = 0;
      continue;
    }
    if (++len > max_line) ok = false;
    out += c;
  }
  return out;
}

}  // namespace dorva::test
