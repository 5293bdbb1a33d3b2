#!/usr/bin/env bash
# Installs the Debian packages from debian-packages.txt that are missing.
# Usage: setup.sh run|test|package   ("package" also installs the packages marked
# package, which build the Debian package; "test" installs those marked test or package)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:-run}

wanted=()
while read -r name tag _; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    if [[ -n "$tag" && "$tag" != "$mode" && "$mode" != "test" ]]; then
        continue
    fi
    wanted+=("$name")
done <"$here/debian-packages.txt"

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if ((${#missing[@]})); then
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    # Another apt run (unattended upgrades) may hold the package manager's lock: wait for
    # it, up to five minutes, instead of failing at once.
    wait_for_lock=(-o DPkg::Lock::Timeout=300)
    $sudo apt-get update -qq "${wait_for_lock[@]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${wait_for_lock[@]}" "${missing[@]}"
fi
