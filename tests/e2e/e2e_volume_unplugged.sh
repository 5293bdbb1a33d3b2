#!/usr/bin/env bash
# A camera card (exFAT through FUSE) open in the window is unplugged (unmounted): the
# window moves to no other folder. The list empties and says why, the counter reads 0,
# and the files of the folders still there are armed for nothing. The mount is made in a
# mount namespace of the script's own, as root; skipped (77) where it cannot be.
if [[ -z "${TAVREL_E2E_NAMESPACE:-}" ]]; then
    skip() { echo "SKIP: $*" >&2; exit 77; }
    [[ $(id -u) -eq 0 ]] || skip "mounting a FUSE volume needs root"
    for tool in unshare losetup mkfs.exfat mount.exfat-fuse mountpoint; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [[ -c /dev/fuse ]] || skip "no /dev/fuse"
    TAVREL_E2E_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
need_accessibility

card="$E2E_WORK/cartao"
image="$E2E_WORK/cartao.img"
mkdir -p "$card"
truncate -s 16M "$image"
mkfs.exfat "$image" >/dev/null || fail "mkfs.exfat failed"
# exFAT through FUSE wants a block device: a loop device over the image.
loop=$(losetup --find --show "$image") || { echo "SKIP: no loop device could be attached" >&2; exit 77; }
mount.exfat-fuse -d "$loop" "$card" >"$E2E_WORK/fuse.log" 2>&1 &
FUSE_PID=$!
# The volume goes before its daemon, and the loop device last, also when the script fails:
# no daemon is left waiting on a mount nobody serves.
unplug() { if mountpoint -q "$card"; then umount "$card"; fi; }
trap 'unplug || umount --lazy "$card"; e2e_cleanup; losetup -d "$loop" 2>/dev/null || true' EXIT
wait_for 100 mountpoint -q "$card" || fail "the card did not mount: $(cat "$E2E_WORK/fuse.log")"
mkdir "$card/DCIM"
printf '1' >"$card/DCIM/IMG_0001.JPG"
printf '2' >"$card/DCIM/IMG_0002.JPG"
printf 'fora' >"$E2E_WORK/fora.jpg"    # beside the card: never to be touched

start_x
# Started from outside the card, which it opens: its current folder holds no volume.
start_tavrel "$E2E_WORK" "$card/DCIM"
wait_accessible
type_into "$MAIN_WINDOW" 3472 495 '*.jpg'    # Text1
wait_for 50 found_files_are $'IMG_0001.JPG\nIMG_0002.JPG' || fail "listed: $(found_files)"

unplug || fail "the card could not be unmounted"
wait "$FUSE_PID" 2>/dev/null || true
wait_for 20 found_count_is 0 || fail "with the card gone, the counter reads $(found_count)"
[[ -z "$(found_files)" ]] || fail "with the card gone, listed: $(found_files)"
found_files_description | grep -q 'não existe mais' ||
    fail "the list does not say the folder is gone: $(found_files_description)"
screenshot "$MAIN_WINDOW" card_unplugged

# Another pattern lists nothing from another folder, and Inicia touches nothing.
type_into "$MAIN_WINDOW" 3472 495 '*'
sleep 0.5
found_count_is 0 || fail "after another pattern, the counter reads $(found_count)"
click_twips "$MAIN_WINDOW" 4312 2542    # Command1
sleep 0.5
[[ "$(cat "$E2E_WORK/fora.jpg")" == fora ]] || fail "a file beside the card was touched"
! window_titled Tavrel >/dev/null || fail "Inicia with the card gone said something"
echo "PASS"
