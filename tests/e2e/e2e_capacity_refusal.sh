#!/usr/bin/env bash
# A start number whose numbers cannot fit is refused with the capacity message, and no
# file is touched.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/arquivos"
mkdir -p "$folder"
touch "$folder/a.txt" "$folder/b.txt"

start_x
start_tavrel "$folder"
type_into "$MAIN_WINDOW" 3472 495 '*.txt'   # Text1: lists the two files
type_into "$MAIN_WINDOW" 4642 1305 '9'      # Text3: 9 + 2 files > 9
click_twips "$MAIN_WINDOW" 4312 2542        # Command1

box=$(wait_window Tavrel) || fail "no message box titled Tavrel"
screenshot "$box" capacity_message
# Select the message's text with the mouse, from its first character to past its end,
# and copy it, as a user passing the message on would.
read -r bx by < <(client_origin "$box")
bw=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
xdotool mousemove --sync $((bx + 62)) $((by + 12)) mousedown 1 \
    mousemove --sync $((bx + bw - 4)) $((by + 36)) mouseup 1
xdotool key ctrl+c
wait_for 100 sh -c "xclip -o -selection clipboard -t UTF8_STRING | grep -q ." ||
    fail "nothing was copied"
copied=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true)
grep -qF 'Não há espaço numérico no código para a conversão.' <<<"$copied" ||
    fail "message text: $copied"
grep -qF 'Aumente o número de casas do contador para que eu possa renomear os arquivos.' <<<"$copied" ||
    fail "message text: $copied"
xdotool key Return
wait_for 150 bash -c "! xdotool search --onlyvisible --name '^Tavrel\$' | grep -qx '$box'" ||
    fail "the message box stayed"
[[ "$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')" == "a.txt b.txt " ]] ||
    fail "files were touched: $(ls -A "$folder")"
echo "e2e_capacity_refusal: 1 passed, 0 failed"
