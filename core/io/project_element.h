#pragma once

#include <pugixml.hpp>

#include "core/io/xml_values.h"

class Project;

// The values only the project element carries: name, description, the
// appearance and view settings and the reference table.
namespace project_file {

void write_project_values(pugi::xml_node element, Project& project);

// The name replaces the project's only when not empty (a project keeps a
// name); a description element replaces it, also when empty. Font size and
// zooms are clamped into the ranges the views can draw.
void read_project_values(pugi::xml_node element, Project& project, ReadReport& report);

}  // namespace project_file
