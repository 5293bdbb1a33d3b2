#!/usr/bin/env bash
# The translation files hold every text of the sources: lupdate, run over src/ on a copy
# of each .ts file with the options the build keeps them with, changes nothing.
# Usage: translations_current.sh LUPDATE SOURCE_DIR [LUPDATE_OPTIONS...]
set -euo pipefail
lupdate=$1
source_dir=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for ts in "$source_dir"/translations/*.ts; do
    copy="$scratch/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" "$@" "$source_dir/src" -ts "$copy" >"$scratch/lupdate.log" 2>&1 || {
        cat "$scratch/lupdate.log"
        exit 1
    }
    if ! diff -u "$ts" "$copy"; then
        echo "$(basename "$ts") is not current: run 'cmake --build build --target update_translations' and translate the new texts" >&2
        status=1
    fi
done
exit $status
