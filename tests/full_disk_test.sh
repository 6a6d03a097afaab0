#!/usr/bin/env bash
# A valid store on a disk that is full, as the kernel makes it (a small tmpfs in a mount
# namespace of the test's own): the runner reads the progress, keeps the run's changes in
# memory, moves nothing aside and leaves the file as it was; once there is room again the
# next run saves. Skipped (77) where no mount namespace can be had.
#   tests/full_disk_test.sh MERGEWAVE
set -euo pipefail
exe=$(realpath "$1")
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "full disk test: no mount namespace here"
  exit 77
fi
exec unshare --user --map-root-user --mount bash -euo pipefail -c '
exe=$1
disk=$(mktemp -d)
said=$(mktemp)
trap "umount \"$disk\"; rm -rf \"$disk\" \"$said\"" EXIT
mount -t tmpfs -o size=512k tmpfs "$disk"
fail() { echo "full disk test: $*" >&2; exit 1; }
printf "store set int Gems 1400\n" | "$exe" script --store "$disk/progress.db"
before=$(md5sum <"$disk/progress.db")
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
answers=$(printf "store get int Gems\nstore set int Gems 1500\nstore get int Gems\n" |
  "$exe" script --store "$disk/progress.db" 2>"$said" || true)
[ "$answers" = "$(printf "1400\n1500")" ] || fail "on a full disk the runner answered: $answers"
grep -q "kept in memory" "$said" || fail "nothing said about the full disk"
if ls "$disk" | grep -q corrupt; then fail "the store was moved aside: $(ls "$disk")"; fi
[ "$(md5sum <"$disk/progress.db")" = "$before" ] || fail "the file changed"
rm "$disk/filler"
printf "store set int Gems 1600\n" | "$exe" script --store "$disk/progress.db"
[ "$(printf "store get int Gems\n" | "$exe" script --store "$disk/progress.db")" = 1600 ] ||
  fail "nothing saved once there was room"
echo "full disk test: progress read and kept, the file left as it was, saved once there was room"
' full-disk "$exe"
