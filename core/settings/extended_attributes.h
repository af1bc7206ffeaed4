#pragma once

#include <filesystem>

namespace settings_io {

// Gives the file open as fd the extended attributes of the file at path (a
// link there is not followed): its ACL entries, which the system keeps as
// such, and the attributes of users and programs; and takes away any it has
// that that file lacks (an ACL a new file inherits from its folder). False,
// with errno set, when one could not be given or taken.
bool copy_extended_attributes(const std::filesystem::path& path, int fd);

}  // namespace settings_io
