// Unit-numbered record files: the run-time services the rest of the program
// reads and writes through. Units 0 (standard error), 5 (standard input) and
// 6 (standard output) are always connected; 1..99 are opened by number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorva {

constexpr int MAXUNIT = 99;

// Result of every unit operation: 0 success, IOEND at end of file,
// a positive number for an error (IOERR_* below).
constexpr int IOEND = -1;
constexpr int IOERR_NOT_OPEN = 1;     // I/O on a unit that is not open
constexpr int IOERR_OPEN = 2;         // open failed (missing OLD file, NEW exists, ...)
constexpr int IOERR_READ = 3;
constexpr int IOERR_WRITE = 4;
constexpr int IOERR_BAD_UNIT = 5;     // unit number outside 0..99
constexpr int IOERR_MODE = 6;         // wrong access/form for the operation
constexpr int IOERR_FORMAT = 7;       // a value does not match its edit descriptor

// The longest record a sequential formatted unit reads unless its opener
// sets less: a longer one (a file without line ends, a device) is a read
// error, never an unbounded read.
constexpr std::size_t MAXSEQREC = 1u << 20;

enum class Access { sequential, direct };
enum class Form { formatted, unformatted };

struct OpenSpec {
  std::string file;                  // empty: the default name "fort.<unit>"
  std::string status = "UNKNOWN";    // "OLD", "NEW", "SCRATCH", "UNKNOWN", "REPLACE"
  Access access = Access::sequential;
  Form form = Form::formatted;
  int recl = 0;                      // record length in bytes, direct access only
  // Read only: the file is opened for reading alone and must be a regular
  // file (a FIFO, device or directory is refused without waiting on it).
  bool read_only = false;
  std::size_t max_record = 0;        // sequential formatted reads: 0 gives MAXSEQREC
};

// Why the last failed unit_open failed.
enum class OpenFault { none, missing, denied, not_file, other };
OpenFault unit_open_fault();
// The run time's line for a failed open of FILE on UNIT, with the reason:
// "open: cannot open file F on unit U: is not a file" (or "cannot be read",
// or the system's text for other causes).
std::string unit_open_message(int unit, std::string_view file);

// Fault injection for tests: the Nth open, write, sync or rename from now
// fails (0: none). An open of a named file fails as a file that may not be
// read; writes count records, partial writes, unformatted records and
// direct-access images; renames and syncs count those of file replacement.
// stop_rename ends the process at its Nth rename with SIGKILL, as a crash
// there would.
struct UnitFaults {
  int fail_open = 0;
  int fail_write = 0;
  int fail_sync = 0;
  int fail_rename = 0;
  int stop_rename = 0;
};
inline UnitFaults unit_faults;
// Counts one operation of a kind; true when this one is to fail.
bool unit_fault_due(int& countdown);

// Open, close, inquire.
int unit_open(int unit, const OpenSpec& spec);
int unit_close(int unit, bool delete_file = false);
bool unit_is_open(int unit);
std::string unit_file_name(int unit);     // name the unit is open on ("" when not open)
bool file_exists(const std::string& path);
void unit_close_all();                    // closes every unit 1..99 (scratch files deleted)

// Sequential formatted: one record is one line without its newline.
int unit_write_record(int unit, std::string_view record);
int unit_read_record(int unit, std::string& record);
// COUNT records at once, LINES holding each followed by a newline: the same
// as COUNT record writes (a fault injected into one of them fails it, after
// the records before it are written).
int unit_write_lines(int unit, std::string_view lines, int count);
// The same record as a view, valid until the unit's next operation: a
// read-only unit gives it where it stands in its buffer, without a copy.
int unit_read_view(int unit, std::string_view& record);
// Write without ending the record (the '$' edit descriptor); the next
// write_record continues the same line.
int unit_write_partial(int unit, std::string_view text);

// Sequential unformatted: each record framed by 4-byte length markers.
int unit_write_unformatted(int unit, const void* data, std::size_t bytes);
int unit_read_unformatted(int unit, void* data, std::size_t bytes, std::size_t* got = nullptr);

// Direct access: record numbers from 1, each exactly recl bytes. Reading a
// record never written is an error; buffered, so many small writes are cheap.
int unit_write_direct(int unit, int rec, const void* data, std::size_t bytes);
int unit_read_direct(int unit, int rec, void* data, std::size_t bytes);
// COUNT records from FIRST, BYTES of each, one after another into DATA: what
// COUNT single reads give, with the unit checked once. An error when any of
// them was never written (DATA is then undefined).
int unit_read_direct_run(int unit, int first, int count, void* data, std::size_t bytes);

// Positioning.
int unit_rewind(int unit);
int unit_backspace(int unit);
int unit_endfile(int unit);
int unit_flush(int unit);
void unit_flush_all();
// Flushes a unit and forces its file to the disk (fsync).
int unit_sync(int unit);

// End the run: close every unit, optionally write "STOP <text> statement
// executed" on standard error, exit with status 0.
[[noreturn]] void run_stop(std::string_view text = {});

}  // namespace dorva
