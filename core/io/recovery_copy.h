#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Where recovery copies of unsaved work go, and how each copy gets a file of
// its own. Both the copies kept while the program runs and the crash
// handler's own go this way, so that no copy ever replaces a file already
// there: another instance's copy, or a crashed session's the user was told of.
namespace recovery {

// The folders a copy may go to, each once, in order: the project's folder,
// the Documents folder, the program's own configuration folder.
std::vector<std::filesystem::path> copy_folders(const std::string& project_folder);

// The path of the written copy ("" when no folder took it), and why each
// folder tried before did not take it, in order: a line naming the file and
// the system's reason ("Cannot write <file>: No space left on device").
struct NewCopy {
    std::string path;
    std::vector<std::string> refusals;
};

// Claims the file a new recovery copy goes to, in the first of the folders
// that can take it (a missing folder is made, one level deep), and writes it
// with write ("" when the whole copy was written, otherwise the reason). The
// file is claimed by creating it at once, empty and exclusively, under name,
// or under name with "_2", "_3", ... before its extension when that is taken:
// so no two instances, nor a copy and a file already there, ever share a
// file. A folder whose claim or write fails (no space, a quota, an I/O error,
// no permission) passes the copy on to the next, and the file claimed there
// goes again. claiming, when given, is told each name just before its file
// is created, so that the name can be recorded before the file exists; a
// name whose file is already there is passed over without being told.
NewCopy write_new_copy(const std::vector<std::filesystem::path>& folders, const std::string& name,
                       const std::function<std::string(const std::string& path)>& write,
                       const std::function<void(const std::string& path)>& claiming = {});

}  // namespace recovery
