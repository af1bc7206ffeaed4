#pragma once

#include <filesystem>
#include <string>

#include "core/settings/kept_copy.h"

// What opening a file tells of a save of it that did not end: the file
// itself says whether it holds part of a save and which copy holds the whole
// of it (core/settings/unfinished_write.h); files found beside it under a
// copy's name are only offered as what they may be.
namespace file_commands::texts {

// The file holds part of a save, so it was not opened: the copy it names,
// or, where that is gone, the files that may be copies.
std::string unfinished_save(const std::filesystem::path& file, const std::filesystem::path& named,
                            const settings_io::KeptCopies& kept);

// The file begins as one a save did not finish but names no copy, and does
// not read: damaged, perhaps by a power failure.
std::string torn_file(const std::filesystem::path& file, const settings_io::KeptCopies& kept);

// The file read whole, but a save of it was stopped just before it changed
// the file or just after it had written it whole: the copy of that save, as
// what stands at its name is.
std::string stopped_save(const std::filesystem::path& file, const std::filesystem::path& named,
                         settings_io::NamedCopy at_named);

// The file holds part of a save another Morvanta is making right now.
std::string being_saved(const std::filesystem::path& file);

}  // namespace file_commands::texts
