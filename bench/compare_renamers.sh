#!/usr/bin/env bash
# Times tavrel-cli against the renamers a Debian user would pick instead, each renaming
# the same fresh folder of 32,767 files to a coded, numbered name, and prints each as a
# ratio to tavrel-cli: perl rename (package rename) numbering with a counter, mmv, and
# exiftool (package libimage-exiftool-perl) with its file counter. It also reads
# BM_RenameFloor/32767 (bare renameat2 calls) from the benchmarks, in the same run, and
# times tavrel-cli --dry-run against mmv -n (mmv's own dry run). Not part of the test
# suite.
#
#   bench/compare_renamers.sh [FILES] [RUNS]
#
# The tools are installed with apt-get when missing (through sudo when not root). The
# release build of the benchmarks (build-bench/) is made when missing. The folders are
# made under $TMPDIR (or /tmp).
set -euo pipefail

files=${1:-32767}
runs=${2:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$root/build-bench/src/cli/tavrel-cli
bench=$root/build-bench/bench/tavrel_bench

sudo=
[[ $(id -u) == 0 ]] || sudo=sudo
missing=()
command -v file-rename >/dev/null || missing+=(rename)
command -v mmv >/dev/null || missing+=(mmv)
command -v exiftool >/dev/null || missing+=(libimage-exiftool-perl)
command -v bc >/dev/null || missing+=(bc)
if ((${#missing[@]})); then
    echo "Installing ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
fi

if [[ ! -x $cli || ! -x $bench ]]; then
    (cd "$root" && cmake --preset bench >/dev/null &&
        cmake --build --preset bench --parallel 6 --target tavrel-cli tavrel_bench >/dev/null)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/compare-renamers.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state

# A fresh folder of empty files p_00000.txt … with nothing cached of an earlier run's
# names.
fresh_folder() {
    rm -rf "$work/folder"
    mkdir "$work/folder"
    (cd "$work/folder" && seq -f 'p_%05g.txt' 0 $((files - 1)) | xargs touch)
    sync -f "$work/folder"
}

now() { date +%s.%N; }

# One whole-process time of a command in a fresh folder, "DIR" standing for the folder
# in its arguments; the tools take turns, run after run, so that a busy moment of the
# machine falls on all of them alike.
declare -A times
time_once() {
    local name=$1
    shift
    fresh_folder
    local args=("${@//DIR/$work/folder}")
    local start end renamed
    start=$(now)
    (cd "$work/folder" && "${args[@]}" >/dev/null 2>&1) || {
        echo "$name failed" >&2
        exit 1
    }
    end=$(now)
    renamed=$(find "$work/folder" -maxdepth 1 -name 'MPQ*' | wc -l)
    ((renamed == files)) || {
        echo "$name renamed $renamed of $files files" >&2
        exit 1
    }
    times[$name]+="$(echo "$end - $start" | bc -l) "
}

median_of() {
    printf '%s\n' $1 | sort -g | sed -n "$(((runs + 1) / 2))p"
}

cd "$work"
for ((r = 0; r < runs; r++)); do
    time_once tavrel-cli "$cli" -q -s 00000 -p '*.txt' DIR
    time_once "perl rename" sh -c 'file-rename '\''our $n; $_ = sprintf("MPQ%05d.txt", $n++)'\'' *.txt'
    time_once mmv mmv 'p_*.txt' 'MPQ#1.txt'
    time_once exiftool exiftool -q -ext txt '-FileName=MPQ%.5nC.%e' DIR
done
declare -A median
for name in tavrel-cli "perl rename" mmv exiftool; do
    median[$name]=$(median_of "${times[$name]}")
done

# The dry runs of the same batch, tavrel-cli's and mmv's, in turns.
fresh_folder
dry_times=()
mmv_dry_times=()
for ((r = 0; r < runs; r++)); do
    start=$(now)
    "$cli" -n -q -s 00000 -p '*.txt' "$work/folder" >/dev/null
    end=$(now)
    dry_times+=("$(echo "$end - $start" | bc -l)")
    start=$(now)
    (cd "$work/folder" && mmv -n 'p_*.txt' 'MPQ#1.txt' >/dev/null)
    end=$(now)
    mmv_dry_times+=("$(echo "$end - $start" | bc -l)")
done
dry=$(printf '%s\n' "${dry_times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
mmv_dry=$(printf '%s\n' "${mmv_dry_times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")

# The floor: bare renameat2 calls on a fresh folder of as many files, in milliseconds.
floor_ms=$("$bench" --benchmark_filter='^BM_RenameFloor/32767/' --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"])')
floor=$(echo "$floor_ms / 1000" | bc -l)

ours=${median[tavrel-cli]}
fastest=
printf '%-12s %10s %18s\n' tool seconds 'ratio to tavrel-cli'
for name in tavrel-cli "perl rename" mmv exiftool; do
    printf '%-12s %10.3f %18.2f\n' "$name" "${median[$name]}" "$(echo "${median[$name]} / $ours" | bc -l)"
    if [[ $name != tavrel-cli ]] &&
        { [[ -z $fastest ]] || (($(echo "${median[$name]} < $fastest" | bc -l))); }; then
        fastest=${median[$name]}
    fi
done
printf '\ntavrel-cli / fastest other renamer: %.2fx (goal <= 0.8)\n' "$(echo "$ours / $fastest" | bc -l)"
printf 'tavrel-cli / BM_RenameFloor/32767 (%.3f s): %.2fx (goal <= 1.2)\n' "$floor" \
    "$(echo "$ours / $floor" | bc -l)"
printf 'tavrel-cli --dry-run on %d files: %.3f s (goal < 0.3)\n' "$files" "$dry"
printf 'tavrel-cli --dry-run / mmv -n (%.3f s): %.2fx (goal <= 1)\n' "$mmv_dry" \
    "$(echo "$dry / $mmv_dry" | bc -l)"
