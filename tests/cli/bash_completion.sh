#!/usr/bin/env bash
# The bash completion of tavrel-cli, run in a non-interactive bash as the shell runs it:
# the words of the line in COMP_WORDS, the word being completed as the shell hands it
# over. Folders and presets with blanks and accents come back whole, one candidate each
# (files too, for the list of --files-from); the options, the orders and the presets'
# names are the program's own.
# Usage: bash_completion.sh <path to tavrel-cli> <completion script>
set -uo pipefail

program=$(realpath "$1")
source "$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Álbum de fotos" "$work/Álbum velho" "$work/Ária" "$work/outra"
touch "$work/Álbum solto.txt"
cd "$work" || exit 1
# The presets are the program's, in a store of the test's own.
export XDG_CONFIG_HOME="$work/config"
for preset in 'Férias 2024' 'Férias 10' 'Outro'; do
    "$program" --save-preset "$preset" -c X >/dev/null 2>&1 || { echo "FAIL: --save-preset $preset"; exit 1; }
done

failures=0
# Completes the last of the words, handed over as the shell hands it (given apart when it
# differs from the word on the line), and compares the candidates, one a line, sorted.
check() {
    local label=$1 expected=$2 handed=$3
    shift 3
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    _tavrel_cli "$program" "${handed:-${COMP_WORDS[COMP_CWORD]}}" "$previous"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL: $label: got [${got//$'\n'/|}], expected [${expected//$'\n'/|}]"
        failures=$((failures + 1))
    fi
}

check "accented start" $'Álbum de fotos\nÁlbum velho\nÁria' "" 'Á'
check "two folders with blanks" $'Álbum de fotos\nÁlbum velho' "" 'Álb'
check "escaped blank" 'Álbum de fotos' "" 'Álbum\ d'
check "inside quotes" 'Álbum velho' 'Álbum v' '"Álbum v'
check "after the options" 'outra' "" -p '*.jpg' --copy o
check "no files" '' "" 'Álbum s'
check "the list of --files-from is a file" $'Álbum de fotos\nÁlbum solto.txt\nÁlbum velho' "" \
    --files-from 'Álb'

orders=$("$program" --complete orders | LC_ALL=C sort)
[[ $(wc -l <<<"$orders") -ge 5 ]] || { echo "FAIL: --complete orders: $orders"; failures=$((failures + 1)); }
check "--order" "$orders" "" --order ''
check "--order, a start" 'natural' "" --order na
check "--order=" "$orders" '' --order =
check "--order=na" 'natural' "" --order = na
check "an option" '--order' "" --ord
check "a pattern is not completed" '' "" -p ''
check "--preset" $'Férias 10\nFérias 2024\nOutro' "" --preset ''
check "--preset, a start with a blank" 'Férias 2024' "" --preset 'Férias\ 2'
check "--preset inside quotes" $'Férias 10\nFérias 2024' 'Fér' --preset '"Fér'
check "--delete-preset=" 'Outro' "" --delete-preset = O
check "--save-preset" $'Férias 10\nFérias 2024' "" --save-preset F

# Every long option the help names is one the program completes, and the other way
# round: the completion lists the option table, the help is written by hand.
options=$("$program" --complete options | grep -- '^--' | LC_ALL=C sort -u)
in_help=$(LC_ALL=C.UTF-8 "$program" --help | grep -o -- '--[a-z][a-z-]*' | LC_ALL=C sort -u)
if [[ "$options" != "$in_help" ]]; then
    echo "FAIL: the completion's options and the help's differ:"
    diff <(echo "$options") <(echo "$in_help")
    failures=$((failures + 1))
fi
check "every option" "$("$program" --complete options | LC_ALL=C sort)" "" -

if ((failures)); then
    echo "bash_completion: $failures failed"
    exit 1
fi
echo "bash_completion: passed"
