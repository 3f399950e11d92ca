// Files the program writes for the user are written completely or not at
// all: the text goes to a unique temporary beside the file it replaces, is
// synced, and is renamed over it only when complete; the directory is
// synced after the rename. Through a symbolic link the file it points to is
// replaced, and the replaced file's permissions are kept. Files saved
// together are replaced together: none of them unless all are complete.
#pragma once

#include <string>
#include <vector>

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

// Resolves NAME's symbolic links, makes the temporary beside the file and
// opens it on UNIT for sequential formatted writing.
int replace_begin(int unit, const std::string& name, Replacement& r);
// Closes and syncs the temporary. When OK is false or anything fails, the
// temporary is removed and false returned.
bool replace_complete(Replacement& r, bool ok);
// Renames every temporary over its file, all or none: when one rename
// fails, the files already replaced get their old text back. Every file
// must be complete; false (temporaries removed) otherwise.
bool replace_commit(const std::vector<Replacement*>& files);
// Closes the unit if it is still open and removes the temporary.
void replace_abandon(Replacement& r);

}  // namespace dorva
