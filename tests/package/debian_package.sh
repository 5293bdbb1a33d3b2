#!/usr/bin/env bash
# The Debian package as Debian builds it and as a user gets it. tools/package.sh
# --clean-chroot builds it in a clean Debian 12 system that holds only its declared
# Build-Depends (made with debootstrap, its base kept between runs) and checks it with
# lintian. It is installed with apt into a minimal Debian 12 system, with the packages it
# recommends as apt installs them: there tavrel-cli renames a file and completes in bash,
# and the window, shown in a real X server and started from / on a folder whose name is
# not valid UTF-8, opens that folder and renames there. Then it is installed on this
# machine, where /usr/bin/tavrel and tavrel-cli answer --version, --help and a wrong
# argument in English and in Portuguese, and the menu entry, the AppStream metadata, the
# icons and the manual pages (English and Portuguese) are in place; removing the package
# must leave none of its files behind. The package is removed, and the system made for it
# too, also when a check fails.
set -euo pipefail

skip() {
    echo "SKIP: $*"
    exit 77
}

: "${SOURCE_DIR:?the source folder}"
# The clean systems need root (debootstrap, chroot, mounts): with password-less sudo the
# whole test runs as root.
if [[ $(id -u) -ne 0 ]]; then
    sudo -n true 2>/dev/null || skip "cannot install packages: not root and no password-less sudo"
    exec sudo -n env PATH="$PATH" SOURCE_DIR="$SOURCE_DIR" TAVREL="${TAVREL:-}" \
        E2E_OUT="${E2E_OUT:-}" LC_ALL="${LC_ALL:-}" TAVREL_JOBS="${TAVREL_JOBS:-}" \
        TAVREL_CHROOT_CACHE="${TAVREL_CHROOT_CACHE:-}" bash "$0" "$@"
fi
[[ -n ${TAVREL_JOBS:-} ]] || unset TAVREL_JOBS
[[ -n ${TAVREL_CHROOT_CACHE:-} ]] || unset TAVREL_CHROOT_CACHE
sudo=""
command -v apt-get >/dev/null && command -v dpkg-query >/dev/null ||
    skip "cannot install packages: no apt-get or dpkg-query on this machine"
git -C "$SOURCE_DIR" rev-parse --verify --quiet HEAD >/dev/null ||
    skip "the sources are not a git checkout with a commit: nothing to package"
if dpkg-query -W -f='${Status}' tavrel 2>/dev/null | grep -q 'installed'; then
    skip "a tavrel package is already installed; this test would replace and remove it"
fi

source "$SOURCE_DIR/tests/e2e/e2e_lib.sh"

# Another apt run (unattended upgrades, another engineer's install) may hold the package
# manager's lock for a while: every apt-get here waits for it, up to five minutes.
apt_wait=(-o DPkg::Lock::Timeout=300)
purge_tavrel() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq "${apt_wait[@]}" tavrel
}

installed=false
package_cleanup() {
    if $installed && dpkg-query -W -f='${Status}' tavrel 2>/dev/null | grep -q 'installed'; then
        purge_tavrel >/dev/null 2>&1 || echo "could not remove tavrel" >&2
    fi
}
source "$SOURCE_DIR/tools/debian_chroot.sh"
system=""
trap 'package_cleanup; e2e_cleanup; [[ -z $system ]] || chroot_remove "$system"' EXIT

# The build, in a clean system. One that cannot be made (no network to the archive, no
# right to mount) skips the test, saying why: its last line on standard error.
set +e
"$SOURCE_DIR/tools/package.sh" --clean-chroot "$E2E_WORK/deb" 2>&1 | tee "$E2E_WORK/package.log"
status=${PIPESTATUS[0]}
set -e
((status != 77)) || skip "no clean Debian 12 system to build in: $(tail -n 1 "$E2E_WORK/package.log")"
((status == 0)) || fail "building or checking the package failed"
deb=$(ls "$E2E_WORK"/deb/tavrel_*.deb)
version=$(dpkg-deb -f "$deb" Version)

# A minimal Debian 12 system, with the package and what it recommends installed by apt.
system=$(mktemp -d)
chroot_make minbase "$system" || {
    status=$?
    ((status != 77)) || skip "no minimal Debian 12 system to install into"
    fail "the minimal system could not be made"
}
cp "$deb" "$system/tmp/"
# A user's environment there, without a display.
system_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8
    XDG_CONFIG_HOME=/tmp/config XDG_STATE_HOME=/tmp/state XDG_RUNTIME_DIR=/tmp/runtime)
in_system() { chroot_run "$system" "${system_env[@]}" "$@"; }
in_system /bin/sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq /tmp/$(basename "$deb")" >"$E2E_WORK/system-apt.log" 2>&1 ||
    fail "apt-get could not install the package into a minimal system: $(tail -n 5 "$E2E_WORK/system-apt.log")"
mkdir -m 700 "$system/tmp/runtime"

# tavrel-cli there, without a display.
[[ $(in_system tavrel-cli --version) == "tavrel-cli ${version%%-*}" ]] ||
    fail "tavrel-cli --version in the minimal system"
mkdir "$system/tmp/cli"
printf 'a' >"$system/tmp/cli/a.txt"
in_system tavrel-cli -q -p '*.txt' /tmp/cli || fail "tavrel-cli could not rename in the minimal system"
[[ -f "$system/tmp/cli/MPQ000.txt" ]] || fail "tavrel-cli did not rename a.txt in the minimal system"
# Its installed completion asks the installed program for the orders.
completed=$(in_system bash -c 'source /usr/share/bash-completion/completions/tavrel-cli &&
    COMP_WORDS=(tavrel-cli --order na) COMP_CWORD=2 && _tavrel_cli tavrel-cli na --order
    echo "${COMPREPLY[*]}"') || true
[[ $completed == natural ]] || fail "the installed completion gave '$completed' for --order na"
# The about window's links open through xdg-open, which comes with the recommended packages.
in_system sh -c 'command -v xdg-open' >/dev/null || fail "xdg-open did not come with the package"

# The window there, in a real X server: started from / on a folder whose name is not
# valid UTF-8, it opens that folder, and a batch started in the window renames there.
folder="/tmp/fotos-"$'\xe9\xff'
mkdir "$system$folder"
printf 'carta' >"$system$folder/carta.txt"
start_x
(chroot_command "$system" "${system_env[@]}" DISPLAY="$DISPLAY" /usr/bin/tavrel "$folder" &&
    exec "${CHROOT_COMMAND[@]}") >"$E2E_WORK/tavrel.log" 2>&1 &
TAVREL_PID=$! # the program's own process: the chain execs it
E2E_PIDS+=("$TAVREL_PID")
MAIN_WINDOW=$(wait_window TAVREL) || fail "the main window did not show"
wait_settled "$MAIN_WINDOW" || fail "the main window did not settle"
type_into "$MAIN_WINDOW" 3472 495 '*.txt' # Text1
type_into "$MAIN_WINDOW" 3997 907 'PKG'   # Text2
screenshot "$MAIN_WINDOW" package_main_window
click_twips "$MAIN_WINDOW" 4312 2542      # Command1, "Inicia"
wait_for 50 test -f "$system$folder/PKG000.txt" ||
    fail "the folder given was not opened: it holds $(ls -A "$system$folder" | tr '\n' ' ')"
[[ $(cat "$system$folder/PKG000.txt") == carta ]] || fail "the renamed file lost its data"
kill "$TAVREL_PID"
wait "$TAVREL_PID" || true
chroot_remove "$system" || fail "the minimal system could not be removed"
system=""

installed=true
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${apt_wait[@]}" "$deb" || fail "apt-get could not install $deb"
mapfile -t files < <(dpkg -L tavrel)
[[ $(command -v tavrel) == /usr/bin/tavrel ]] || fail "tavrel is not /usr/bin/tavrel on the PATH"

# Command line, without a display: the answers come before any window is opened.
[[ $(env -u DISPLAY /usr/bin/tavrel --version) == "tavrel ${version%%-*}" ]] ||
    fail "--version does not print tavrel ${version%%-*}"
# The texts follow the user's language: English under en_US, the Portuguese sources
# under C (the test's own locale).
english=(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8)
portuguese=(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE LC_ALL=C.UTF-8)
help=$("${english[@]}" /usr/bin/tavrel --help) || fail "--help did not exit 0"
[[ $(head -n1 <<<"$help") == "Usage: tavrel [options] [FOLDER]" ]] || fail "--help: $help"
help=$("${portuguese[@]}" /usr/bin/tavrel --help) || fail "--help did not exit 0"
[[ $(head -n1 <<<"$help") == *" [PASTA]" ]] || fail "--help in Portuguese: $help"
status=0
"${english[@]}" /usr/bin/tavrel "$E2E_WORK/nowhere" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || status=$?
[[ $status == 2 && ! -s "$E2E_WORK/out" ]] || fail "a missing folder gave status $status"
grep -qF "tavrel: Cannot open folder '$E2E_WORK/nowhere': No such file or directory" \
    "$E2E_WORK/err" || fail "a missing folder: $(cat "$E2E_WORK/err")"
status=0
"${portuguese[@]}" /usr/bin/tavrel "$E2E_WORK/nowhere" 2>"$E2E_WORK/err" || status=$?
[[ $status == 2 ]] &&
    grep -qF "tavrel: Não foi possível abrir a pasta '$E2E_WORK/nowhere': a pasta não existe" \
        "$E2E_WORK/err" || fail "a missing folder in Portuguese: $(cat "$E2E_WORK/err")"
status=0
"${english[@]}" /usr/bin/tavrel --recursive 2>"$E2E_WORK/err" || status=$?
[[ $status == 2 ]] && grep -qF "Unknown option 'recursive'" "$E2E_WORK/err" ||
    fail "an unknown option gave status $status: $(cat "$E2E_WORK/err")"

# Desktop integration: offered on folders, without becoming their default program.
entry=/usr/share/applications/tavrel.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=tavrel %f' "$entry" || fail "the entry does not pass the folder"
grep -qx 'MimeType=inode/directory;' "$entry" || fail "the entry is not offered on folders"
for key in 'GenericName[en]=File renamer' 'GenericName[pt_BR]=Renomeador de arquivos'; do
    grep -qxF "$key" "$entry" || fail "the entry has no $key"
done
printf '%s\n' "${files[@]}" | grep -q 'mimeapps.list' && fail "the package changes mimeapps.list"
appstreamcli validate --no-net /usr/share/metainfo/com.example.tavrel.metainfo.xml ||
    fail "the AppStream metadata is not valid"
grep -qF '<launchable type="desktop-id">tavrel.desktop</launchable>' \
    /usr/share/metainfo/com.example.tavrel.metainfo.xml || fail "the metadata names no entry"
[[ $(man -w tavrel) == /usr/share/man/man1/tavrel.1.gz ]] || fail "man -w tavrel: $(man -w tavrel)"
# The icon in the hicolor theme: one picture for each size, and a scalable one.
for size in 16 24 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/tavrel.png
    [[ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" == "${size}x${size}" ]] ||
        fail "no ${size}x${size} icon"
done
grep -q '<svg' /usr/share/icons/hicolor/scalable/apps/tavrel.svg 2>/dev/null ||
    fail "no scalable icon"

# The terminal program: installed beside the window's, with its manual page and its bash
# completion, answering without a display and loading no GUI library.
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/tavrel-cli --version) == "tavrel-cli ${version%%-*}" ]] ||
    fail "tavrel-cli --version does not print tavrel-cli ${version%%-*}"
objdump -p /usr/bin/tavrel-cli | grep -q 'NEEDED.*libQt6Gui' && fail "tavrel-cli needs libQt6Gui"
[[ $(man -w tavrel-cli) == /usr/share/man/man1/tavrel-cli.1.gz ]] ||
    fail "man -w tavrel-cli: $(man -w tavrel-cli)"
# The manual pages in Portuguese too, under man/pt, each rendered without a warning.
for page in tavrel tavrel-cli; do
    [[ $(man -L pt -w "$page") == /usr/share/man/pt/man1/$page.1.gz ]] ||
        fail "man -L pt -w $page: $(man -L pt -w "$page")"
    for file in /usr/share/man/man1/$page.1.gz /usr/share/man/pt/man1/$page.1.gz; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$file" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "man -l $file: $warnings"
    done
done
[[ $("${english[@]}" /usr/bin/tavrel-cli --help | head -n1) == "Usage: tavrel-cli [OPTIONS] FOLDER" ]] ||
    fail "tavrel-cli --help in English"
[[ $("${portuguese[@]}" /usr/bin/tavrel-cli --help | head -n1) == "Uso: tavrel-cli [OPÇÕES] PASTA" ]] ||
    fail "tavrel-cli --help in Portuguese"
status=0
"${english[@]}" /usr/bin/tavrel-cli -p '*' 2>"$E2E_WORK/err" || status=$?
[[ $status == 2 ]] && grep -qxF "tavrel-cli: FOLDER is missing." "$E2E_WORK/err" ||
    fail "tavrel-cli without a folder, in English: $(cat "$E2E_WORK/err")"
[[ -f /usr/share/bash-completion/completions/tavrel-cli ]] || fail "no bash completion for tavrel-cli"
cli_folder="$E2E_WORK/cli"
mkdir -p "$cli_folder"
printf 'a' >"$cli_folder/a.txt"
env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME="$E2E_WORK/state" /usr/bin/tavrel-cli -q -p '*.txt' "$cli_folder" ||
    fail "tavrel-cli could not rename a file"
[[ -f "$cli_folder/MPQ000.txt" ]] || fail "tavrel-cli did not rename a.txt to MPQ000.txt"

# Removal leaves nothing: no file of the package, and no folder that only it had.
purge_tavrel >/dev/null || fail "apt-get purge tavrel failed"
dpkg-query -W -f='${Status}' tavrel 2>/dev/null | grep -q 'installed' && fail "still installed"
for path in "${files[@]}"; do
    if [[ -L "$path" || (-e "$path" && ! -d "$path") ]]; then
        fail "left behind: $path"
    elif [[ -d "$path" && -z "$(ls -A "$path")" ]] && ! dpkg -S "$path" >/dev/null 2>&1; then
        fail "left behind: the empty folder $path"
    fi
done
echo "debian_package: 1 passed, 0 failed"
