#!/usr/bin/env bash
# The README's recipe for installing into a prefix, run as it is written there, in the
# checkout, with a home folder of its own: both programs land in ~/.local/bin and work
# from there, with their manual pages, the bash completion and the menu entry.
# Usage: readme_install.sh <source folder>
set -euo pipefail

source_dir=$(realpath "$1")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# The recipe: the indented lines of the block that follows "To install into a prefix".
recipe=$(awk '/^To install into a prefix/ {found = 1; next}
    found && /^    / {print substr($0, 5); block = 1; next}
    block {exit}' "$source_dir/README.md")
[[ -n $recipe ]] || fail "the README has no install recipe"
echo "$recipe"
# The recipe's builds use as many jobs as TAVREL_JOBS says (the machine's cores by
# default), as the project's other builds do; cmake reads the number from the environment.
export CMAKE_BUILD_PARALLEL_LEVEL=${TAVREL_JOBS:-$(nproc)}
(cd "$source_dir" && HOME=$home bash -euo pipefail -c "$recipe") >"$home/recipe.log" 2>&1 ||
    fail "the recipe failed: $(tail -n 20 "$home/recipe.log")"

prefix=$home/.local
for file in bin/tavrel bin/tavrel-cli share/man/man1/tavrel.1 share/man/man1/tavrel-cli.1 \
    share/man/pt/man1/tavrel.1 share/man/pt/man1/tavrel-cli.1 \
    share/bash-completion/completions/tavrel-cli share/applications/tavrel.desktop \
    share/icons/hicolor/scalable/apps/tavrel.svg; do
    [[ -s $prefix/$file ]] || fail "the prefix has no $file"
done

# Both programs answer from the prefix, and tavrel-cli renames there.
export QT_QPA_PLATFORM=offscreen XDG_STATE_HOME=$home/state LC_ALL=C.UTF-8
[[ $("$prefix/bin/tavrel" --version) == "tavrel 1.0.0" ]] || fail "tavrel --version"
[[ $("$prefix/bin/tavrel-cli" --version) == "tavrel-cli 1.0.0" ]] || fail "tavrel-cli --version"
mkdir "$home/fotos"
printf 'foto' >"$home/fotos/praia.jpg"
"$prefix/bin/tavrel-cli" -q -p '*.jpg' "$home/fotos" || fail "tavrel-cli could not rename"
[[ $(cat "$home/fotos/MPQ000.jpg" 2>/dev/null) == foto ]] ||
    fail "tavrel-cli did not rename praia.jpg: $(ls "$home/fotos")"
echo "readme_install: passed"
