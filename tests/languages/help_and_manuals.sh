#!/usr/bin/env bash
# The help of both programs and their manual pages, in Portuguese and in English, as a
# user reads them in a terminal of 80 columns: no line is wider, the pages render without
# a warning, and every pattern shown for tavrel-cli is quoted, so that pasted into a
# shell it is neither expanded nor cut at its semicolon.
# Usage: help_and_manuals.sh <tavrel> <tavrel-cli> <source folder>
set -uo pipefail

tavrel=$1 cli=$2 source_dir=$3
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The lines of the text wider than 80 characters (not bytes).
too_wide() {
    python3 -c '
import sys
for number, line in enumerate(sys.stdin.read().split("\n"), 1):
    if len(line) > 80:
        print(f"  line {number} has {len(line)} columns: {line}")'
}

# The wildcard patterns left outside single quotes: "*.jpg" in "such as *.jpg;*.png".
unquoted_patterns() {
    sed "s/'[^']*'//g" | grep -E '[*?]\.[[:alnum:]]' || true
}

check_text() {
    local what=$1 text=$2 wide
    wide=$(too_wide <<<"$text")
    [[ -z $wide ]] || fail "$what is wider than 80 columns:"$'\n'"$wide"
}

for language in pt en; do
    if [[ $language == pt ]]; then
        locale=(env -u LANGUAGE -u LC_MESSAGES LC_ALL=C.UTF-8)
        man_folder=$source_dir/man/pt/man1
    else
        locale=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8)
        man_folder=$source_dir/man
    fi
    for program in "$tavrel" "$cli"; do
        name=$(basename "$program")
        help=$("${locale[@]}" "$program" --help) || fail "$name --help ($language) did not exit 0"
        check_text "$name --help ($language)" "$help"
        [[ $name == tavrel-cli ]] || continue
        left=$(unquoted_patterns <<<"$help")
        [[ -z $left ]] || fail "$name --help ($language) shows a pattern unquoted: $left"
    done
    for page in tavrel tavrel-cli; do
        file=$man_folder/$page.1
        warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$file" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "man $file warns: $warnings"
        rendered=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man -E UTF-8 -l "$file" 2>/dev/null | col -b)
        check_text "man $file" "$rendered"
        [[ $page == tavrel-cli ]] || continue
        left=$(unquoted_patterns <<<"$rendered")
        [[ -z $left ]] || fail "man $file shows a pattern unquoted: $left"
    done
done

# The undo's prompt is written in the manual pages as the program prints it: its
# Portuguese source text, and its English translation.
prompt=$(python3 - "$source_dir/translations/tavrel_en.ts" <<'PY'
import sys, xml.etree.ElementTree as tree
for message in tree.parse(sys.argv[1]).iter("message"):
    if message.findtext("source") == "[s/N]":
        print(message.findtext("translation"))
PY
)
[[ -n $prompt ]] || fail "no translation of the undo's prompt [s/N]"
grep -qF -- "$prompt" "$source_dir/man/tavrel-cli.1" ||
    fail "the English manual does not show the prompt $prompt"
grep -qF -- '[s/N]' "$source_dir/man/pt/man1/tavrel-cli.1" ||
    fail "the Portuguese manual does not show the prompt [s/N]"

if ((failures)); then
    echo "help_and_manuals: $failures failed"
    exit 1
fi
echo "help_and_manuals: passed"
