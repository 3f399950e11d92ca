// Files the program writes for the user are written completely or not at
// all: the text goes to a unique temporary beside the file it replaces, is
// synced, and is renamed over it only when complete; the directory is
// synced after the rename. Through a symbolic link the file it points to is
// replaced, and the replaced file's permissions are kept; a target that is
// not a regular file (a FIFO, a device, a directory), directly or behind
// links, is refused. Files saved together are replaced together: none of
// them unless all are complete, and a journal beside them lets the next
// load finish a replacement that a crash cut short.
//
// Temporaries carry the program, the file they replace and the process:
// "big.tab.dorva-HOST-PID.XXXXXX". A terminating signal removes those of
// the write in progress; one left by a killed run is removed by the next
// replacement of the same file once its process is gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/units.hpp"

namespace dorva {

// One file being replaced.
struct Replacement {
  std::string target;   // the name as given
  std::string path;     // the file replaced: the target, or where its links lead
  std::string temp;     // the temporary beside path ("" when none is open)
  int unit = 0;         // the unit the temporary is open on
  bool complete = false;  // written, closed and synced
};

// Why replace_begin refused.
constexpr int RPOK = 0;
constexpr int RPNOTF = 1;   // the target exists and is not a regular file
constexpr int RPOPEN = 2;   // no temporary could be made beside it

// Resolves NAME's symbolic links, removes stale temporaries of that file,
// makes the temporary beside it and opens it on UNIT for sequential
// writing in FORM.
int replace_begin(int unit, const std::string& name, Replacement& r, Form form = Form::formatted);
// Closes and syncs the temporary. When OK is false or anything fails, the
// temporary is removed and false returned.
bool replace_complete(Replacement& r, bool ok);
// Renames every temporary over its file, all or none: when one rename
// fails, the files already replaced get their old text back. Every file
// must be complete; false (temporaries removed) otherwise. With a JOURNAL
// root (the job's name without extension) the renames are first written
// down beside it, so that replace_recover can finish them after a crash.
// Terminating signals wait until the renames are done.
bool replace_commit(const std::vector<Replacement*>& files, const std::string& journal = {});
// Closes the unit if it is still open and removes the temporary.
void replace_abandon(Replacement& r);
// Replaces NAME by BYTES in one go (the images of direct-access files).
bool replace_contents(const std::string& name, std::string_view bytes);

// What replace_recover found beside a root.
constexpr int RCNONE = 0;   // no interrupted replacement
constexpr int RCDONE = 1;   // one was finished: the files are the new ones
constexpr int RCFAIL = 2;   // one could not be finished (its journal is kept)
// Finishes the replacements of ROOT that a process now gone left in its
// journal (both temporaries are complete by then) and removes the journal.
int replace_recover(const std::string& root);

// Removes every temporary still being written. Only async-signal-safe
// calls: the signal handlers call it before the program ends.
void remove_temporaries() noexcept;

}  // namespace dorva
