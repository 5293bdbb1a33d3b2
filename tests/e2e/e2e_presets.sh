#!/usr/bin/env bash
# A user of a screen reader keeps the window's choices as a preset and gets them back:
# from List1's menu (Shift+F10, entries found by the names read out), "Predefinições" >
# "Salvar as escolhas atuais…" asks a name, and tavrel-cli finds the preset saved; after
# the fields change, the preset's entry fills them again and the list follows; "Excluir
# predefinição" > the preset asks first, and Sim deletes it from both programs' lists.
# The window's own entries in the store stay as they were.
source "$(dirname "$0")/e2e_lib.sh"
need_accessibility
: "${TAVREL_CLI:?path of the tavrel-cli program}"

folder="$E2E_WORK/cartao"
mkdir -p "$folder"
for name in IMG_1.jpg IMG_2.jpg notas.txt; do printf '%s' "$name" >"$folder/$name"; done
store="$XDG_CONFIG_HOME/Korvane.conf"
printf '[Tavrel]\nLeft=1500\nTop=1200\n' >"$store"
window_section() { awk '/^\[/ {in_section = ($0 == "[Tavrel]")} in_section && NF' "$store"; }
window_entries=$(window_section)

start_x
# A layout with "é" on a key of its own: xdotool otherwise maps the letter onto a spare
# key while typing it, and the program may read the key before the new mapping.
setxkbmap ca || fail "the keyboard layout could not be set"
start_tavrel "$folder"
wait_accessible
copies='Crie cópias e renomeie somente as cópias'
type_into "$MAIN_WINDOW" 3472 495 '*.jpg'   # Text1
type_into "$MAIN_WINDOW" 3997 907 'FERIAS'  # Text2
type_into "$MAIN_WINDOW" 4642 1305 '0001'   # Text3
click_twips "$MAIN_WINDOW" 2100 3037        # Check1
wait_for 50 found_files_are $'IMG_1.jpg\nIMG_2.jpg' || fail "listed: $(found_files)"
wait_for 20 check_box_is "$copies" 1 || fail "Check1 did not take the click"

# Saving: the question reads the name typed, and tavrel-cli plans the batch from it.
click_twips "$MAIN_WINDOW" 600 2400         # List1 takes the keyboard focus
menu_choose 'Predefinições' 'Salvar as escolhas atuais…' || fail "the entry to save was not reached"
wait_for 50 field_text 'Nome da predefinição:' || fail "no question for the preset's name"
question=$(wait_window Tavrel) || fail "the question has no window"
xdotool windowactivate --sync "$question" type --delay 20 'Férias'
wait_for 20 field_text_is 'Nome da predefinição:' 'Férias' ||
    fail "the question holds: $(field_text 'Nome da predefinição:')"
screenshot "$question" preset_name_question
press_button Salvar || fail "no Salvar button in the question"
wait_for 50 message_box_gone || fail "the question stayed open"
wait_for 20 sh -c '[ "$("$TAVREL_CLI" --list-presets)" = Férias ]' ||
    fail "tavrel-cli lists: $("$TAVREL_CLI" --list-presets 2>&1)"
plan=$("$TAVREL_CLI" --preset Férias -n --json "$folder") || fail "tavrel-cli --preset failed: $plan"
for part in '"pattern":"*.jpg"' '"code":"FERIAS"' '"start":"0001"' '"copy":true' '"preset":"Férias"'; do
    [[ "$plan" == *"$part"* ]] || fail "tavrel-cli's plan lacks $part: $plan"
done

# Other choices, then the preset's entry: every field as saved, and the list follows.
type_into "$MAIN_WINDOW" 3472 495 '*'
type_into "$MAIN_WINDOW" 3997 907 'OUTRO'
type_into "$MAIN_WINDOW" 4642 1305 '9'
click_twips "$MAIN_WINDOW" 2100 3037
wait_for 50 found_count_is 3 || fail "with *, the counter reads $(found_count)"
wait_for 20 check_box_is "$copies" 0 || fail "Check1 did not take the second click"
field_text_is 'Código inicial' OUTRO || fail "Text2 reads $(field_text 'Código inicial')"
click_twips "$MAIN_WINDOW" 600 2400
menu_choose 'Predefinições' 'Férias' || fail "the preset's entry was not reached"
wait_for 30 field_text_is 'Código inicial' FERIAS ||
    fail "after the preset, Text2 reads $(field_text 'Código inicial')"
field_text_is 'Tipo de arquivo' '*.jpg' || fail "Text1 reads $(field_text 'Tipo de arquivo')"
field_text_is 'Começar a numerar à partir de' 0001 ||
    fail "Text3 reads $(field_text 'Começar a numerar à partir de')"
check_box_is "$copies" 1 || fail "Check1 is not checked again"
wait_for 30 found_files_are $'IMG_1.jpg\nIMG_2.jpg' || fail "after the preset, listed: $(found_files)"
screenshot "$MAIN_WINDOW" preset_applied

# Deleting asks first; Sim takes the preset off both lists.
click_twips "$MAIN_WINDOW" 600 2400
menu_choose 'Predefinições' 'Excluir predefinição' 'Férias' || fail "the entry to delete was not reached"
wait_for 50 shows_label 'Excluir a predefinição "Férias"?' || fail "no question before deleting"
[[ "$("$TAVREL_CLI" --list-presets)" == Férias ]] || fail "the preset went before the answer"
press_button Sim || fail "no Sim button in the question"
wait_for 50 message_box_gone || fail "the question stayed open"
wait_for 20 sh -c '[ -z "$("$TAVREL_CLI" --list-presets)" ]' ||
    fail "after deleting, tavrel-cli lists: $("$TAVREL_CLI" --list-presets 2>&1)"
click_twips "$MAIN_WINDOW" 600 2400
entries=$(menu_entries 'Predefinições') || fail "the submenu could not be read"
[[ "$entries" == $'Salvar as escolhas atuais…\nNenhuma predefinição salva\nExcluir predefinição\nLembrar as escolhas ao fechar' ]] ||
    fail "after deleting, the submenu reads: $entries"

[[ "$(window_section)" == "$window_entries" ]] || fail "the window's entries changed: $(window_section)"
echo "PASS"
