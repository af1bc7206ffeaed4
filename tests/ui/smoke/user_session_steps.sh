#!/bin/bash
# The steps of a user's session, run inside the virtual X server: open the
# Gate example through the Help menu, add a user story and change the
# project's description three times through the Project box's menu and its
# dialogs, and a user story's description through its own box; undo all five
# and save as a.xml, redo them and save again (Ctrl+S); toggle maximise by
# double clicks on the title bar; close the window; start again, open a.xml,
# save it as b.xml and close it. Every wait has a time limit and fails on a
# crashed program. Each step waits for what the one before shows (a window,
# its focus or state, its pixels, a file), so that a loaded machine only makes
# the session slower; the only fixed pause is that between clicks (click_at).
# Usage: user_session_steps.sh <morvanta> <x_colour> <work folder>
set -u
program=$1
colour=$2
work=$3
story="visitor badges of the session"
description="Described in the session"
story_description="Story edited in the session"

openbox > "$work/openbox.txt" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
pid=

# SESSION_SHOTS=<folder> keeps numbered pictures of the screen at every step
# and at a failure, to see what the session did.
shots=0
shot() {
  [ -n "${SESSION_SHOTS:-}" ] || return 0
  shots=$((shots + 1))
  import -window root "$SESSION_SHOTS/$(printf %02d $shots)_$(echo "$1" | tr -c 'A-Za-z0-9\n' _).png"
}

fail() {
  echo "FAILED: $*"
  shot failed
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Fails when the program has ended: it may only end when its window is closed
# (while its end is awaited, pid is empty).
check_alive() {
  [ -n "$pid" ] || return 0
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "the program ended during: $1 (exit status $?)"
  fi
}

# wait_until <what> <command...>: polls the command for up to two minutes (a
# loaded machine is slow at every step, and the sanitizers' checks make the
# program's end slow).
wait_until() {
  local what=$1
  shift
  echo "waiting for $what"
  local deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ]; do
    check_alive "$what"
    if "$@" > /dev/null 2>&1; then
      shot "$what"
      return 0
    fi
    sleep 0.2
  done
  fail "timed out after 120 s waiting for $what"
}

# The window manager is up once it names itself on the root window.
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
wait_until "the window manager" window_manager_up

window_named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .; }
no_window_named() { ! window_named "$1"; }
# Keys go to the focused window: a dialog is typed into once it has the focus.
window_active() { [ "$(xdotool getactivewindow)" = "$(window_named "$1")" ]; }
visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
# The main window, found once per run: a search can miss a window while
# others are destroyed.
main=
find_main_window() { main=$(window_named Morvanta); }
main_window_active() { [ "$(xdotool getactivewindow)" = "$main" ]; }

# The program takes keys in the order they come, whenever it gets to them:
# only keys that open or close a window need a wait before the next ones,
# which then go to whichever window has the focus.
keys() {
  for key in "$@"; do
    check_alive "key $key"
    xdotool key "$key"
  done
}

type_text() {
  xdotool key ctrl+a
  xdotool type --delay 15 "$1"
}

# click_at <x> <y> <button> [<count>]: moves the mouse to (x, y) and clicks.
# The one fixed pause: Qt takes a press that comes within its double-click
# interval (400 ms) of the last one, at the same place, as a double click, on
# which no box menu opens. It measures the interval between the presses' X
# time stamps, which a slow program does not change, and nothing shows when
# it has passed.
click_at() {
  sleep 0.5
  xdotool mousemove "$1" "$2" click --repeat "${4:-1}" --delay 80 "$3"
}

# On the Project page the project box's top-left corner is at (2 f, 2 f) of
# the canvas and the first user story's at (9 f, 9 f); boxes are 12 f x 6 f
# (f = 16 px, the canvas font of the default settings). The canvas lies right
# of the tree (11 F) and below the title bar, the tool strip and the tab row
# (4 F), F = 16 px the application font. A box's centre is aimed at, which
# leaves half a box of room either way.
# on_canvas <x> <y>: the screen point (x f, y f) of the canvas.
on_canvas() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  echo $((X + 11 * 16 + $1 * 16)) $((Y + 4 * 16 + $2 * 16))
}

# box_shown <x> <y>: the box at (x f, y f) is drawn: its centre differs from
# the canvas's empty corner at (1 f, 1 f). Neither a box nor its text has the
# canvas's colour; before the canvas is drawn, both points show the same
# background.
box_shown() {
  local centre corner
  centre=$("$colour" $(on_canvas $(($1 + 6)) $(($2 + 3)))) || return 1
  corner=$("$colour" $(on_canvas 1 1)) || return 1
  [ "$centre" != "$corner" ]
}

# The window placed and drawn, and typed into: the window manager has
# maximised it and given it the focus, and the Project page shows its project box.
start_program() {
  "$program" &
  pid=$!
  wait_until "the main window" find_main_window
  wait_until "the main window to be maximised" is_maximised
  xdotool windowactivate "$main" > /dev/null 2>&1
  wait_until "the main window to have the focus" main_window_active
  wait_until "the project box to be drawn" box_shown 2 2
}

# run_box_command <x> <y> <downs> <dialog title>: right click the box at
# (x f, y f), choose the command <downs> items down its menu, which opens the
# dialog of that title.
run_box_command() {
  local before
  before=$(visible_windows)
  click_at $(on_canvas $(($1 + 6)) $(($2 + 3))) 3
  wait_until "the box menu at ($1 f, $2 f)" more_windows_than "$before"
  for _ in $(seq 1 "$3"); do keys Down; done
  keys Return
  wait_until "the dialog \"$4\"" window_active "$4"
}

# wait_for_close <what> <dialog title>: the dialog has gone, and the window
# manager has given the focus back to the main window (keys sent before would
# be lost).
wait_for_close() {
  wait_until "$1 to close" no_window_named "$2"
  wait_until "the main window to have the focus again" main_window_active
}

# save_through_dialog <path>: the file dialog is open; type the path, Enter.
save_through_dialog() {
  wait_until "the save dialog" window_active "Save Morvanta file"
  type_text "$1"
  shot "the path typed"
  keys Return
  wait_for_close "the save dialog" "Save Morvanta file"
  wait_until "$1 to be written" test -s "$1"
}

net_wm_state() { xprop -id "$main" _NET_WM_STATE; }
is_maximised() { net_wm_state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
is_restored() { ! net_wm_state | grep -q -e _NET_WM_STATE_MAXIMIZED_HORZ -e _NET_WM_STATE_HIDDEN; }

# A double click on the title bar, left of the window buttons and right of
# the title, toggles maximise; it never hides the window.
double_click_title_bar() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  click_at $((X + WIDTH - 220)) $((Y + 8)) 1 2
}

has_ended() { ! kill -0 "$1"; }

# The title bar's close button; with nothing unsaved nothing is asked.
close_program() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  click_at $((X + WIDTH - 15)) $((Y + 10)) 1
  local ending=$pid
  pid=  # its end is awaited now, no longer a failure
  wait_until "the program to end when its window was closed" has_ended "$ending"
  wait "$ending"
  local status=$?
  [ "$status" -eq 0 ] || fail "closing the window ended the program with status $status"
}

# --- first run: edit an example and save it ---
start_program
keys alt Left Down Down Down Right Down Return  # Help > Example Projects > Gate Example Project
wait_until "the Gate example to be shown (its first user story)" box_shown 9 9

run_box_command 2 2 3 "Define New User Story"  # the project box: Add User Story
type_text "guard"
keys Return
type_text "check"
keys Return
type_text "$story"
keys Return
type_text "Added in the session"
shot "the user story typed"
keys Return Return  # to the derive choice, then OK
wait_for_close "the user story dialog" "Define New User Story"

# Three times: a released menu used to be written to after its dialog closed.
for text in "First" "Second" "$description"; do
  run_box_command 2 2 2 "Enter New Description"  # the project box: Change Description
  type_text "$text"
  keys Return
  wait_for_close "the description dialog" "Enter New Description"
done

run_box_command 9 9 4 "Enter New Description"  # the first user story: Edit description
type_text "$story_description"
keys Return
wait_for_close "the story's description dialog" "Enter New Description"

keys ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
keys alt Down Down Down Down Return  # File > Save as (below New, Open and Save)
save_through_dialog "$work/a.xml"
grep -q "$story" "$work/a.xml" && fail "undo left the added user story in the saved file"
grep -q "$description" "$work/a.xml" && fail "undo left the changed description in the saved file"
grep -q "$story_description" "$work/a.xml" && fail "undo left the story's description in the saved file"
grep -q "Gate Project" "$work/a.xml" || fail "the saved file is not the Gate example"
cp "$work/a.xml" "$work/undone.xml"

keys ctrl+y ctrl+y ctrl+y ctrl+y ctrl+y ctrl+s
wait_until "Ctrl+S to write the redone edits" grep -q "$story" "$work/a.xml"
grep -q "$description" "$work/a.xml" || fail "redo did not bring back the changed description"
grep -q "$story_description" "$work/a.xml" || fail "redo did not bring back the story's description"
cp "$work/a.xml" "$work/first_save.xml"

is_maximised || fail "the main window does not start maximised: $(net_wm_state)"
double_click_title_bar
wait_until "a double click on the title bar to restore the window" is_restored
double_click_title_bar
wait_until "a second double click on the title bar to maximise the window" is_maximised
net_wm_state | grep -q _NET_WM_STATE_HIDDEN && fail "the double clicks hid the window: $(net_wm_state)"

close_program
[ -e "$work/.a.xml.lock" ] && fail "closing the window left the lock file"

# --- second run: reopen the file and save it under another name ---
start_program
keys ctrl+o
wait_until "the open dialog" window_active "Open Morvanta file"
type_text "$work/a.xml"
keys Return
wait_for_close "the open dialog" "Open Morvanta file"
# Opening reads the file at once: keys after its lock file come after the open.
wait_until "a.xml to be opened (its lock file)" test -e "$work/.a.xml.lock"
keys alt Down Down Down Return  # File > Save as (the menu skips the disabled Save)
save_through_dialog "$work/b.xml"
close_program

# Reopening and saving again changes nothing but what names the file.
if ! diff "$work/first_save.xml" "$work/b.xml"; then
  fail "the reopened project saved differently"
fi
echo "session steps passed"
