#!/usr/bin/env bash
# scripts/install-deps while another program holds the package manager's lock: it says that it waits,
# goes on once the lock is freed to run apt-get; held past its limit, it ends with a clear line.
# Everything runs on the test's own package state, never the machine's: the script is made to see
# every package as missing (an empty package database for dpkg-query), and apt's configuration puts
# apt-get's package database, lists, cache and lock files, and so the locks the script waits for,
# in the test's folder. There apt-get knows no package: it fetches, installs and changes nothing.
set -euo pipefail
source_dir=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: install-deps runs apt-get through sudo for a user other than root"
  exit 77
fi
work=$(mktemp -d)
holder=
cleanup() {
  # The holder's shell first: it would go on waiting for its release line.
  [ -z "$holder" ] || { pkill -P "$holder" 2>/dev/null; kill "$holder" 2>/dev/null; } || :
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/query-admin" "$work/admin" "$work/state/lists/partial" "$work/cache/archives/partial" \
  "$work/log" "$work/sources.list.d"
: >"$work/admin/status"
: >"$work/sources.list"
cat >"$work/apt.conf" <<CONF
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/sources.list.d";
Dir::State "$work/state/";
Dir::State::status "$work/admin/status";
Dir::Cache "$work/cache/";
Dir::Log "$work/log/";
CONF
export DPKG_ADMINDIR="$work/query-admin" APT_CONFIG="$work/apt.conf"

fail() {
  echo "FAILED: $*"
  echo "--- install-deps said:"
  cat "$work/out"
  exit 1
}

# Holds the lock of the file with flock (process $holder) until a line is written to $release.
hold_lock() {
  local file=$1
  release="$work/release-$RANDOM"
  mkfifo "$release"
  flock "$file" -c "echo held >'$work/held'; read -r _ <'$release'" >/dev/null &
  holder=$!
  until [ -s "$work/held" ]; do sleep 0.1; done
  rm -f "$work/held"
}

# Waits until the script's output holds the line, or the script has ended without it.
wait_for_line() {
  local pattern=$1 pid=$2
  until grep -q "$pattern" "$work/out"; do
    kill -0 "$pid" 2>/dev/null || grep -q "$pattern" "$work/out" || fail "no line \"$pattern\""
    sleep 0.1
  done
}

# A lock freed while the script waits: it says so once, goes on and runs apt-get, which finds none
# of the packages in the test's empty package state.
hold_lock "$work/admin/lock-frontend"
"$source_dir/scripts/install-deps" >"$work/out" 2>&1 &
script=$!
wait_for_line "Waiting for the package manager, which is busy: flock (process $holder) holds $work/admin/lock-frontend" $script
echo >"$release"
wait "$holder" || :
holder=
status=0
wait "$script" || status=$?
grep -q "The package manager is free: going on." "$work/out" || fail "no line saying it goes on"
[ "$(grep -c "Waiting for the package manager" "$work/out")" -eq 1 ] || fail "the wait was told more than once"
if [ "$status" -eq 0 ] || ! grep -q "Unable to locate package" "$work/out"; then
  fail "install-deps did not go on to apt-get on the test's package state (status $status)"
fi

# A lock held past the limit: a clear line and a failure, without apt-get's own error.
hold_lock "$work/state/lists/lock"
status=0
LUMICRAFT_PACKAGE_LOCK_WAIT=1 "$source_dir/scripts/install-deps" >"$work/out" 2>&1 || status=$?
echo >"$release"
wait "$holder" || :
holder=
[ "$status" -ne 0 ] || fail "install-deps succeeded while the lock stayed held"
grep -q "The package manager is still busy after 1 s: flock (process [0-9]*) holds $work/state/lists/lock. Run this again once it has finished." "$work/out" ||
  fail "no clear line for a lock that stays held"
! grep -q "Could not get lock" "$work/out" || fail "apt-get ran while the lock was held"
echo "1 passed, 0 failed"
