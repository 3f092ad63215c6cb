#!/usr/bin/env bash
# Runs the host's full-disk tests (lumbra_full_disk_test.exe) under Wine on a small tmpfs of
# their own, mounted here and named to them in LUMBRA_FULL_DISK, and unmounts it afterwards.
# Mounting needs root: where the system refuses it, the run ends with status 77 (a skip for
# ctest) and says why.
#   full_disk.sh TEST_EXE
set -uo pipefail
test_exe=$1
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
device=$(mktemp -d)
if ! why=$(mount -t tmpfs -o size=256k,mode=0755 tmpfs "$device" 2>&1); then
  rmdir "$device"
  echo "SKIPPED: no tmpfs can be mounted here, so no full device can be made: $why"
  exit 77
fi
trap 'umount "$device" && rmdir "$device"' EXIT
LUMBRA_FULL_DISK="$device" "$root/scripts/wine-run" "$test_exe"
