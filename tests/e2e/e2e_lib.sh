# Shared steps of the end-to-end tests: a real X server with a window manager, the
# built program started in a folder of real files, and input as a user gives it
# (keyboard and mouse through xdotool, at the controls' designed positions).
#
# The test scripts source this file; they need TAVREL (the program) and E2E_OUT (where
# screenshots go) in the environment.
set -euo pipefail

: "${TAVREL:?path of the tavrel program}"
: "${E2E_OUT:?folder for screenshots}"
mkdir -p "$E2E_OUT"

E2E_WORK=$(mktemp -d)
E2E_PIDS=()
export XDG_CONFIG_HOME="$E2E_WORK/config" XDG_STATE_HOME="$E2E_WORK/state" XDG_CACHE_HOME="$E2E_WORK/cache"
mkdir -p "$XDG_CONFIG_HOME"

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$E2E_WORK/tavrel.log" ]]; then
        echo "The program's output:" >&2
        tail -n 20 "$E2E_WORK/tavrel.log" >&2
    fi
    exit 1
}

# Waits until a command succeeds, for at most $1 tenths of a second.
wait_for() {
    local tries=$1
    shift
    while ! "$@" >/dev/null 2>&1; do
        ((tries-- > 0)) || return 1
        sleep 0.1
    done
}

start_x() {
    local display_file="$E2E_WORK/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    E2E_PIDS+=($!)
    wait_for 100 test -s "$display_file" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$display_file")"
    if [[ -n "${E2E_ACCESSIBLE:-}" ]]; then
        dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR ||
            fail "the session bus did not take the display"
    fi
    start_openbox
    # A generous deadline: on a busy machine (the whole suite side by side on two cores)
    # the window manager can take seconds to start; a run that works waits no longer.
    wait_for 300 openbox_took_the_screen ||
        fail "openbox did not take the screen: $(cat "$E2E_WORK/openbox.log")"
}

start_openbox() {
    openbox --sm-disable >>"$E2E_WORK/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    E2E_PIDS+=("$OPENBOX_PID")
}

# True once openbox manages the screen. An openbox that ended without taking it is
# started again; the output of each try is kept for the failure message.
openbox_took_the_screen() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$OPENBOX_PID" 2>/dev/null || start_openbox
    return 1
}

# Starts the program with $1 as its current folder, and the other arguments as its own,
# and waits for its main window.
start_tavrel() {
    local folder=$1
    shift
    (cd "$folder" && exec "$TAVREL" "$@" >"$E2E_WORK/tavrel.log" 2>&1) &
    TAVREL_PID=$!
    E2E_PIDS+=("$TAVREL_PID")
    MAIN_WINDOW=$(wait_window TAVREL) || fail "the main window did not show"
    wait_settled "$MAIN_WINDOW" || fail "the main window did not settle"
}

# Waits until a window is shown and framed by the window manager (for at most 15
# seconds), then until it is in place: its position and size read the same twice in a
# row (for at most 5 seconds more).
wait_settled() {
    local window=$1 now last="" tries=100
    wait_for 150 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ' = '" || return 1
    while ((tries-- > 0)); do
        now=$(xwininfo -id "$window" 2>/dev/null | grep -E 'Absolute|Width|Height|Map State') || true
        if [[ "$now" == *IsViewable* && "$now" == "$last" ]]; then
            return 0
        fi
        last=$now
        sleep 0.05
    done
    return 1
}

# The client area's top-left corner on the screen, as "X Y".
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# The outer frame's top-left corner on the screen, as "X Y": the client's corner less
# the frame extents the window manager reports.
frame_origin() {
    local cx cy left top
    read -r cx cy < <(client_origin "$1")
    read -r left _ top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    echo $((cx - ${left:-0})) $((cy - ${top:-0}))
}

# Moves the mouse to a point of the window given in twips and clicks there.
click_twips() {
    local window=$1 x=$2 y=$3 ox oy X Y SCREEN WINDOW
    read -r ox oy < <(client_origin "$window")
    # A --sync move waits for the pointer to move, for seconds when it is there already.
    eval "$(xdotool getmouselocation --shell)"
    if [[ "$X $Y" == "$((ox + x / 15)) $((oy + y / 15))" ]]; then
        xdotool click 1
    else
        xdotool mousemove --sync $((ox + x / 15)) $((oy + y / 15)) click 1
    fi
    sleep 0.2
}

# Clicks into a text field at its designed box and replaces its text by typing.
type_into() {
    local window=$1 x=$2 y=$3 text=$4
    click_twips "$window" "$x" "$y"
    # Typing over the selection replaces the text in one edit, as a user does; emptying
    # the field first would let the start-number field turn it into "000" meanwhile.
    xdotool key --clearmodifiers ctrl+a
    if [[ -z "$text" ]]; then
        xdotool key BackSpace
    else
        xdotool type --delay 20 -- "$text"
    fi
    sleep 0.2
}

screenshot() {
    import -window "$1" "$E2E_OUT/$2.png" || fail "no screenshot of $2"
}

# Prints the id of a visible window whose title is exactly $1 (xdotool's own search
# ignores letter case, which would take "TAVREL" for "Tavrel").
window_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        if [[ "$(xdotool getwindowname "$id")" == "$1" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Waits until a window titled exactly $1 shows and prints its id.
wait_window() {
    wait_for 100 window_titled "$1" || return 1
    window_titled "$1"
}

# The window read as a screen reader reads it (AT-SPI), for the scripts run on a session
# bus of their own (dbus-run-session): start the program with start_tavrel after
# `export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1`.
E2E_PROBE="$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py"
# The names List1 shows, one a line.
found_files() { /usr/bin/python3 "$E2E_PROBE" items 'Arquivos encontrados'; }
# The count Label2 shows.
found_count() { /usr/bin/python3 "$E2E_PROBE" name label 'Arquivos encontrados'; }
found_files_are() { [[ "$(found_files)" == "$1" ]]; }
found_count_is() { [[ "$(found_count)" == "$1" ]]; }
# The description List1 gives a screen reader (the line it shows when nothing is listed).
found_files_description() { /usr/bin/python3 "$E2E_PROBE" description list 'Arquivos encontrados'; }

# The text of the field of that name, whether the check box of that name is checked (1 or
# 0), and a press of the button of that name, in any of the program's windows.
field_text() { /usr/bin/python3 "$E2E_PROBE" text text "$1"; }
field_text_is() { [[ "$(field_text "$1")" == "$2" ]]; }
check_box_is() { [[ "$(/usr/bin/python3 "$E2E_PROBE" checked 'check box' "$1")" == "$2" ]]; }
press_button() { /usr/bin/python3 "$E2E_PROBE" press 'push button' "$1"; }
shows_label() { /usr/bin/python3 "$E2E_PROBE" find label "$1"; }
# List1's context menu from the keyboard, its entries found by the names a screen reader
# reads (List1 must have the keyboard focus): menu_choose chooses the last entry named,
# through the submenus named before it; menu_entries prints the entries of the last
# submenu named, one a line, and closes the menus.
E2E_MENU="$(dirname "${BASH_SOURCE[0]}")/atspi_menu.py"
menu_choose() { timeout 60 /usr/bin/python3 "$E2E_MENU" choose "$@"; }
menu_entries() { timeout 60 /usr/bin/python3 "$E2E_MENU" entries "$@"; }

# Waits until the window can be read through AT-SPI: the registry and the program's
# accessibility start on their own on the session bus, slowly on a busy machine.
wait_accessible() {
    wait_for 300 found_count ||
        fail "the window cannot be read through AT-SPI: $(found_count 2>&1 | tail -n 3)"
}

# Skips the script (status 77) unless the window can be read through AT-SPI.
need_accessibility() {
    [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || { echo "SKIP: no session bus" >&2; exit 77; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        { echo "SKIP: python3-pyatspi is not installed" >&2; exit 77; }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # The accessibility bus is started by the session bus when first asked for, and names
    # its socket after the runtime folder and the display: a folder and a display of this
    # script's own keep scripts run side by side off each other's bus.
    mkdir -m 700 "$E2E_WORK/runtime"
    export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
    E2E_ACCESSIBLE=1
}

# Waits for a message box of the program's (titled Tavrel) and closes it with Enter.
message_box_gone() { ! window_titled Tavrel; }
close_message_box() {
    local box
    box=$(wait_window Tavrel) || return 1
    xdotool windowactivate --sync "$box" key Return
    wait_for 50 message_box_gone
}
