#!/bin/bash
# MANUAL CHECK (root): postings cut by the kernel's shutdown ioctl on a loop-mounted
# ext4, then checked after the journal's replay (tests/rfs/rfs_test.cpp).
#   run.sh make
#   run.sh runs KIND saved|mid COUNT [MAX_DELAY_US [MIN_DELAY_US]]
#   run.sh runs KIND midf COUNT   (the delay a random share of a probe posting's time)
# FLUSH_US=N: random writeback of the year's files during the posting (see the test).
# Results go to $WORK/results.txt, one line a run; the logs of faulty runs to $WORK/logs.
set -u
WORK=${WORK:-/tmp/rfs-img}
BIN=${BIN:-$(dirname "$0")/../../build-opt/tests/stock/test_rfs}
MNT=${MNT:-/mnt/rfs}
mkdir -p "$WORK/state" "$WORK/logs" "$MNT"
export TMPDIR=${TMPDIR_RFS:-/dev/shm/rfs-tmp} VEMO_RFS_DIR=$MNT/books VEMO_RFS_STATE=$WORK/state
mkdir -p "$TMPDIR"
T="--gtest_filter=rfs.*"

if [ "$1" = make ]; then
  rm -f "$WORK/made.img"
  truncate -s 256M "$WORK/made.img"
  mkfs.ext4 -q -b ${BLOCK:-1024} "$WORK/made.img"
  mount -o loop "$WORK/made.img" "$MNT" || exit 1
  mkdir -p "$VEMO_RFS_DIR"
  VEMO_RFS_PHASE=make "$BIN" "$T" > "$WORK/logs/make.log" 2>&1
  rc=$?
  umount "$MNT"
  rm -rf "$TMPDIR"/*
  exit $rc
fi

kind=$2 cut=$3 count=$4 max=${5:-0} min=${6:-0}
for i in $(seq 1 "$count"); do
  cp --sparse=always "$WORK/made.img" "$WORK/run.img"
  mount -o loop "$WORK/run.img" "$MNT" || exit 1
  rm -f "$WORK/state"/*
  delay=0
  [ "$cut" = mid ] && delay=$(( min + (RANDOM * 32768 + RANDOM) % (max - min + 1) ))
  frac=""
  cut=${cut%+flush}
  [ "$cut" = midf ] && { cut=mid; frac=$(( ${FRAC_MIN:-0} + RANDOM % (1001 - ${FRAC_MIN:-0}) )); }
  VEMO_RFS_PHASE=post VEMO_RFS_KIND=$kind VEMO_RFS_CUT=$cut VEMO_RFS_DELAY_US=$delay \
    VEMO_RFS_FRACTION=$frac VEMO_RFS_FLUSH_US=${FLUSH_US:-} \
    "$BIN" "$T" > "$WORK/logs/post.log" 2>&1
  # A file of the cut process may be let go a moment after its exit.
  for t in 1 2 3 4 5 6 7 8 9 10; do umount "$MNT" 2>/dev/null && break; sleep 0.5; done
  mountpoint -q "$MNT" && { echo "umount failed"; exit 1; }
  cp --sparse=always "$WORK/run.img" "$WORK/cut.img"  # as the cut left it, for a fault
  mount -o loop "$WORK/run.img" "$MNT" || exit 1
  VEMO_RFS_PHASE=check VEMO_RFS_KIND=$kind "$BIN" "$T" > "$WORK/logs/check.log" 2>&1
  res=$(cat "$WORK/state/result" 2>/dev/null || echo "$kind no-result")
  [ -n "$frac" ] && cut=midf
  [ -n "${FLUSH_US:-}" ] && cut=$cut+flush
  line="$kind $cut $(cat "$WORK/state/outcome" 2>/dev/null | cut -c1-300) => $res"
  echo "$line" >> "$WORK/results.txt"
  echo "$line"
  if [ -n "${KEEP_UNSURE:-}" ] && echo "$res" | grep -q " unsure before "; then
    mv "$WORK/cut.img" "$WORK/logs/unsure-before-$(date +%s%N)-cut.img"
  fi
  if ! echo "$res" | grep -q " ok$"; then
    n=$(date +%s%N)
    cp "$WORK/logs/post.log" "$WORK/logs/fault-$n-post.log"
    cp "$WORK/logs/check.log" "$WORK/logs/fault-$n-check.log"
    cp "$WORK/state/before" "$WORK/logs/fault-$n-before" 2>/dev/null
    cp "$WORK/state/after" "$WORK/logs/fault-$n-after" 2>/dev/null
    mv "$WORK/cut.img" "$WORK/logs/fault-$n-cut.img"
  fi
  for t in 1 2 3 4 5 6 7 8 9 10; do umount "$MNT" 2>/dev/null && break; sleep 0.5; done
  rm -rf "$TMPDIR"/*
done
rm -f "$WORK/run.img" "$WORK/cut.img"
