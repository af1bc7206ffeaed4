#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace recovery {

// Claims the file a recovery copy will be written to, in the first of the
// folders that can take it (a missing folder is made, one level deep): the
// file is created there at once, empty and exclusively, under name, or under
// name with "_2", "_3", ... before its extension when that is taken. So no two
// instances, nor a copy and a file already there (a crashed session's copy
// the user was told about), ever share a file. "" when no folder can take one.
std::string claim_copy(const std::vector<std::filesystem::path>& folders, const std::string& name);

}  // namespace recovery
