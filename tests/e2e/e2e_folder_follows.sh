#!/usr/bin/env bash
# The window acts on the folder as it is now. Another program's changes show in the list
# and the counter within a second; Inicia right after another change renames what is
# there, failing nothing; the same batch again changes nothing; and when the open folder
# is removed the list empties, says why, and no other folder's files are armed. The
# window is read through AT-SPI, as a screen reader reads it.
source "$(dirname "$0")/e2e_lib.sh"
need_accessibility

parent="$E2E_WORK/pai"
folder="$parent/fotos"
mkdir -p "$folder"
printf 'a' >"$folder/a.txt"
printf 'b' >"$folder/b.txt"
printf 'fora' >"$parent/fora.txt"    # in the folder above: never to be touched

start_x
start_tavrel "$folder"
wait_accessible
type_into "$MAIN_WINDOW" 3472 495 '*.txt'    # Text1
wait_for 50 found_files_are $'a.txt\nb.txt' || fail "listed: $(found_files)"

# Another program adds a file and renames one: the list follows (within a second, as the
# offscreen test measures; here reading the window through AT-SPI takes its own time).
printf 'c' >"$folder/c.txt"
mv "$folder/a.txt" "$folder/d.txt"
wait_for 30 found_files_are $'b.txt\nc.txt\nd.txt' || fail "3 s later, listed: $(found_files)"
found_count_is 3 || fail "the counter reads $(found_count)"
screenshot "$MAIN_WINDOW" list_follows_the_folder

# A change right before the click: the batch renames the files that are there.
rm "$folder/b.txt"
printf 'e' >"$folder/e.txt"
click_twips "$MAIN_WINDOW" 4312 2542    # Command1
expected=$'MPQ000.txt\nMPQ001.txt\nMPQ002.txt'
wait_for 50 sh -c "[ \"\$(ls '$folder')\" = '$expected' ]" || fail "the folder holds: $(ls "$folder")"
# c.txt, d.txt (once a.txt) and e.txt, in that order.
[[ "$(cat "$folder/MPQ000.txt")$(cat "$folder/MPQ001.txt")$(cat "$folder/MPQ002.txt")" == cae ]] ||
    fail "the files were numbered out of order"
! window_titled Tavrel >/dev/null || fail "a message came after the batch"
wait_for 20 found_files_are "$expected" || fail "after the batch, listed: $(found_files)"

# The same batch once more: every file has its new name already and keeps it.
click_twips "$MAIN_WINDOW" 4312 2542
close_message_box || fail "the batch that changed nothing said nothing"
[[ "$(ls "$folder")" == "$expected" && "$(cat "$folder/MPQ001.txt")" == a ]] ||
    fail "the second batch renamed files: $(ls "$folder")"

# The open folder removed by another program.
rm -r "$folder"
wait_for 20 found_count_is 0 || fail "with the folder gone, the counter reads $(found_count)"
[[ -z "$(found_files)" ]] || fail "with the folder gone, listed: $(found_files)"
found_files_description | grep -q 'não existe mais' ||
    fail "the list does not say the folder is gone: $(found_files_description)"
screenshot "$MAIN_WINDOW" folder_gone
click_twips "$MAIN_WINDOW" 4312 2542
sleep 0.5
[[ -f "$parent/fora.txt" && "$(ls "$parent")" == fora.txt ]] ||
    fail "Inicia touched the folder above: $(ls "$parent")"
! window_titled Tavrel >/dev/null || fail "Inicia with the folder gone said something"
echo "PASS"
