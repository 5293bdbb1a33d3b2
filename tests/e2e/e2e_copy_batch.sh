#!/usr/bin/env bash
# A user types a pattern, a code, a start number and a custom extension, ticks the copy
# box and clicks "Inicia": each matching file gets a copy under its new name, and the
# files themselves stay as they were.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/fotos"
mkdir -p "$folder"
printf 'carta' >"$folder/carta.txt"
printf 'notas' >"$folder/notas.TXT"
printf 'som' >"$folder/som.wav"

start_x
start_tavrel "$folder"
type_into "$MAIN_WINDOW" 3472 495 '*.txt'   # Text1
type_into "$MAIN_WINDOW" 3997 907 'FOTO'    # Text2
type_into "$MAIN_WINDOW" 4642 1305 '7'      # Text3
click_twips "$MAIN_WINDOW" 2760 1987        # Option2
type_into "$MAIN_WINDOW" 4597 1980 'bak'    # Text4
click_twips "$MAIN_WINDOW" 1960 3037        # Check1
screenshot "$MAIN_WINDOW" main_window
click_twips "$MAIN_WINDOW" 4312 2542        # Command1, "Inicia"

expected=$'FOTO7.bak\nFOTO8.bak\ncarta.txt\nnotas.TXT\nsom.wav'
wait_for 150 sh -c "test \"\$(ls -A '$folder' | LC_ALL=C sort)\" = '$expected'" ||
    fail "folder holds: $(ls -A "$folder" | tr '\n' ' ')"
[[ $(cat "$folder/FOTO7.bak") == carta && $(cat "$folder/FOTO8.bak") == notas ]] ||
    fail "the copies do not hold their files' data"
[[ $(cat "$folder/carta.txt") == carta ]] || fail "a listed file changed"
echo "e2e_copy_batch: 1 passed, 0 failed"
