#pragma once

// The system's table of locks (/proc/locks) lists only the locks of processes
// that the process namespace of the /proc it is read from can see. A process
// in a namespace of its own (a sandboxed desktop program with its own /proc)
// finds no lock of a process outside it there.
namespace file_commands {

// Whether the table this process reads lists every process's locks: its
// /proc is of its own process namespace, and that is the initial one.
bool lock_table_shows_every_process();

}  // namespace file_commands
