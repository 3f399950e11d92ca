// Edit-descriptor formatting: format texts such as "(I5,2X,F8.3)" applied
// to a list of values, giving records; list-directed output and input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dorva {

// One value of an output list.
using FmtValue = std::variant<int, float, double, std::string_view>;

// Formatted write: the records the format produces for the values
// ('/' and format reversion start new records). Throws nothing; a value
// that does not fit its field is written as asterisks; a malformed format
// gives no records (and IOERR_FORMAT from fmt_write_unit).
std::vector<std::string> fmt_write(std::string_view format, const std::vector<FmtValue>& values);
// Write the records to a unit (with '$' the last record stays open).
int fmt_write_unit(int unit, std::string_view format, const std::vector<FmtValue>& values);

// One target of an input list.
using FmtTarget = std::variant<int*, float*, double*, std::string*>;

// Formatted read of one or more records: 0, IOEND, or IOERR_FORMAT.
int fmt_read(std::string_view format, const std::vector<std::string>& records,
             const std::vector<FmtTarget>& targets);
int fmt_read_unit(int unit, std::string_view format, const std::vector<FmtTarget>& targets);

// A format text parsed once, for reading record after record with it.
class FormatProgram {
 public:
  explicit FormatProgram(std::string_view format);
  ~FormatProgram();
  FormatProgram(FormatProgram&&) noexcept;
  FormatProgram& operator=(FormatProgram&&) noexcept;
  bool ok() const;  // false: the format is malformed (reads give IOERR_FORMAT)

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  friend int fmt_read(const FormatProgram& format, const std::vector<std::string>& records,
                      const std::vector<FmtTarget>& targets);
};
int fmt_read(const FormatProgram& format, const std::vector<std::string>& records,
             const std::vector<FmtTarget>& targets);

// List-directed output: one record beginning with a blank.
std::string list_write(const std::vector<FmtValue>& values);
int list_write_unit(int unit, const std::vector<FmtValue>& values);

// List-directed input from records (blank, comma and slash separators,
// r*c repeats, null values keep the target). 0, IOEND, or IOERR_FORMAT.
int list_read(const std::vector<std::string>& records, const std::vector<FmtTarget>& targets);
int list_read_unit(int unit, const std::vector<FmtTarget>& targets);
// The same for a list read from the one record RECORD (when the list needs
// more, the end of file): one plain number is read without copying it.
int list_read_record(std::string_view record, const std::vector<FmtTarget>& targets);

}  // namespace dorva

namespace dorva {

// Single fields, as the edit descriptors write them (w <= 0: no width).
std::string fmt_int(long long v, int w, int m = -1);       // Iw, Iw.m
std::string fmt_fixed(double x, int w, int d);             // Fw.d
std::string fmt_exp(double x, int w, int d, int e = 0);    // Ew.d, Ew.dEe
std::string list_real(double x);                           // list-directed real, no leading blank
// The Iw edit descriptor's text of V appended to OUT: right-aligned in W
// columns, W asterisks when it does not fit.
void append_int_field(std::string& out, long long v, int w);
// printf's "%W.Df" of a float (0 <= D), appended to OUT; W asterisks when
// it needs more than W columns. Made from the float's own bits, without
// printf, for the fixed-column numbers of long files.
void append_printf_fixed(std::string& out, float v, int w, int d);
// The same two fields written at OUT, exactly W columns (none for W <= 0);
// the end of the field. For records built in a buffer of known size.
char* put_int_field_any(char* out, long long v, int w);
// Iw of the many small counts, flags, codes and atom numbers (0..99) made
// here, where the fields of a record are made one after another.
inline char* put_int_field(char* out, long long v, int w) {
  if (v >= 0 && v < 10 && w >= 1) {
    for (char* blanks = out + w - 1; out < blanks;) *out++ = ' ';
    *out = static_cast<char>('0' + v);
    return out + 1;
  }
  if (v >= 10 && v < 100 && w >= 2) {
    for (char* blanks = out + w - 2; out < blanks;) *out++ = ' ';
    out[0] = static_cast<char>('0' + v / 10);
    out[1] = static_cast<char>('0' + v % 10);
    return out + 2;
  }
  return put_int_field_any(out, v, w);
}
char* put_printf_fixed(char* out, float v, int w, int d);

// Number texts as the input edit descriptors accept them.
bool parse_int_text(std::string_view s, int& out);
// implied > 0: a text without a point has that many decimals.
bool parse_real_text(std::string_view s, double& out, int implied = 0);
// The same text read straight to single precision (correctly rounded).
bool parse_real_text(std::string_view s, float& out, int implied = 0);

}  // namespace dorva
