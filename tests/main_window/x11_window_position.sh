#!/usr/bin/env bash
# Runs the built program in a real X server with a window manager (Xvfb and openbox):
# the first start opens at the designed frame corner; after a drag, a close through the
# window manager saves the real outer corner and the second start opens exactly there;
# a resize or a maximise by the window manager does not stay; Image1 saves and ends.
# Usage: x11_window_position.sh <path to tavrel>
set -euo pipefail

program=$(realpath "$1")
for tool in Xvfb openbox xdotool xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid="" wm_pid="" app_pid=""
cleanup() {
    for pid in $app_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits up to 10 s for a command to succeed.
wait_for() {
    for _ in $(seq 100); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The server picks a free display number itself and writes it to the given descriptor.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$work/folder"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_openbox() {
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
}
# True once openbox manages the screen. An openbox that ended without taking it (on a
# busy machine it can meet the new server before the server answers) is started again.
openbox_took_the_screen() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #' && return 0
    kill -0 "$wm_pid" 2>/dev/null || start_openbox
    return 1
}
start_openbox
wait_for openbox_took_the_screen || wait_for openbox_took_the_screen ||
    fail "openbox did not start: $(cat "$work/openbox.log")"

frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q ' = '; }

# Prints the client window's absolute corner and size: "x y width height".
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# Prints the outer frame's corner, "x y": the client's corner less the frame's left and
# top extents.
frame_corner() {
    local extents geometry
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    geometry=$(client_geometry "$1")
    set -- $extents $geometry
    echo "$(($5 - $1)) $(($6 - $3))"
}

# Starts the program and sets window to its managed window's id.
start_program() {
    (cd "$work/folder" && QT_QPA_PLATFORM=xcb exec "$program") >>"$work/program.log" 2>&1 &
    app_pid=$!
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name '^TAVREL$' 2>/dev/null | head -1 || true)
        if [[ -n "$id" ]] && frame_extents "$id"; then
            break
        fi
        id=""
        sleep 0.1
    done
    [[ -n "$id" ]] || fail "no managed TAVREL window: $(cat "$work/program.log")"
    # Let the program see the frame the window manager gave it.
    sleep 0.5
    window=$id
}

# Drags the window by its title bar as a user would, by dx, dy pixels.
drag_by() {
    local x y
    read -r x y < <(frame_corner "$1")
    xdotool mousemove $((x + 60)) $((y + 8)) mousedown 1
    xdotool mousemove $((x + 60 + $2 / 2)) $((y + 8 + $3 / 2))
    xdotool mousemove $((x + 60 + $2)) $((y + 8 + $3))
    xdotool mouseup 1
    sleep 0.5
}

wait_for_exit() {
    for _ in $(seq 100); do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            wait "$app_pid" || fail "the program exited with status $?"
            app_pid=""
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

close_through_window_manager() {
    xdotool windowactivate --sync "$1"
    xdotool key --clearmodifiers alt+F4
    wait_for_exit
}

stored() {
    awk -F= -v key="$1" '/^\[/ {in_section = ($0 == "[Tavrel]")} in_section && $1 == key {print $2}' \
        "$XDG_CONFIG_HOME/Korvane.conf"
}

# First run: the frame's corner at the designed (2730, 1485) twips, nothing stored yet.
start_program
id=$window
read -r x y < <(frame_corner "$id")
[[ "$x $y" == "182 99" ]] || fail "first run opened at $x $y, not at 182 99"
[[ ! -e "$XDG_CONFIG_HOME/Korvane.conf" ]] || fail "the store was written before any close"

drag_by "$id" 218 123
read -r moved_x moved_y < <(frame_corner "$id")
[[ "$moved_x $moved_y" != "$x $y" ]] || fail "the drag did not move the window"
echo "dragged the frame from $x $y to $moved_x $moved_y"

close_through_window_manager "$id"
echo "stored: $(tr '\n' ' ' <"$XDG_CONFIG_HOME/Korvane.conf")"
[[ "$(stored Left) $(stored Top)" == "$((moved_x * 15)) $((moved_y * 15))" ]] ||
    fail "stored Left/Top $(stored Left) $(stored Top), frame corner was $moved_x $moved_y"

# Second run: opens with its frame exactly at the stored corner, client area unchanged.
start_program
id=$window
read -r x y < <(frame_corner "$id")
[[ "$x $y" == "$moved_x $moved_y" ]] || fail "second run opened at $x $y, not $moved_x $moved_y"
read -r _ _ width height < <(client_geometry "$id")
[[ "$width $height" == "348 237" ]] || fail "client area $width x $height, not 348 x 237"

# A resize through the window manager snaps back to the designed client area.
xdotool windowsize "$id" 500 400
sleep 0.5
wait_for sh -c "xwininfo -id $id | grep -q 'Width: 348' && xwininfo -id $id | grep -q 'Height: 237'" ||
    fail "the window kept the size $(client_geometry "$id")"

# The window manager's maximise, a double click on the title bar, does not stay. Where
# the window is left afterwards depends on how the window manager's answers interleave
# with the program's requests.
read -r x y < <(frame_corner "$id")
xdotool mousemove $((x + 60)) $((y + 8))
xdotool click --repeat 2 --delay 80 1
sleep 0.5
read -r _ _ width height < <(client_geometry "$id")
[[ "$width $height" == "348 237" ]] || fail "after maximising the client area is $width x $height"
if xprop -id "$id" _NET_WM_STATE | grep -q MAXIMIZED; then
    fail "the window stayed maximised"
fi

# Image1 saves the corner of the moment and ends the program.
drag_by "$id" 150 100
read -r moved_x moved_y < <(frame_corner "$id")
read -r client_x client_y _ _ < <(client_geometry "$id")
# Image1 lies at 2625, 2310 twips in the client area, 32 pixels square.
xdotool mousemove $((client_x + 175 + 16)) $((client_y + 154 + 16))
xdotool click 1
wait_for_exit
[[ "$(stored Left) $(stored Top)" == "$((moved_x * 15)) $((moved_y * 15))" ]] ||
    fail "Image1 stored Left/Top $(stored Left) $(stored Top), frame corner was $moved_x $moved_y"
echo "PASS"
