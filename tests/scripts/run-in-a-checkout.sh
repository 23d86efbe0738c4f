#!/usr/bin/env bash
# scripts/run as a user meets it, in a checkout of the test's own: the project's scripts/run and
# scripts/build over a small CMake project whose targets Lumicraft and LumicraftTool put stand-ins
# in bin/ (each writes down how it was started and which printers its CUPS server offers), with the
# real private printer (tests/services/cups-fixture). The package check is left out: it is
# InstallDepsWaitsForABusyPackageManager's, and would install packages here.
#  - Two runs at once, the second for the quick-print tool: the second waits while the first builds
#    in the same folder and names it, the two builds never overlap, and each starts its program; the
#    tool is started with its photos against the private printer.
#  - Without a display: one line saying so, before any set-up, and a failure status.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
first=
second=
cleanup() {
  for pid in $first $second; do kill "$pid" 2>/dev/null || :; done
  wait 2>/dev/null || :
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  for out in "$work"/*.out; do
    echo "--- $(basename "$out") said:"
    cat "$out"
  done
  [ ! -f "$work/record/build.log" ] || { echo "--- builds:"; cat "$work/record/build.log"; }
  exit 1
}

# Waits up to 120 s for the file to hold the pattern, naming the step it waits for.
wait_for() {
  local pattern=$1 file=$2 step=$3 tries=1200
  until grep -q -- "$pattern" "$file" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no \"$pattern\" in $(basename "$file") within 120 s: $step"
    sleep 0.1
  done
}

# Waits up to 120 s for the process to end; its status goes into $status.
wait_for_end() {
  local pid=$1 step=$2 tries=1200
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "process $pid did not end within 120 s: $step"
    sleep 0.1
  done
  status=0
  wait "$pid" || status=$?
}

checkout=$work/checkout
record=$work/record
mkdir -p "$checkout/scripts" "$checkout/tests" "$record"
cp "$source_dir/scripts/run" "$source_dir/scripts/build" "$checkout/scripts/"
ln -s "$source_dir/tests/services" "$checkout/tests/services"
cat >"$checkout/scripts/install-deps" <<'SCRIPT'
#!/usr/bin/env bash
echo "install-deps ran" >>"$LUMICRAFT_TEST_RECORD/install-deps"
SCRIPT
# A build step: says when it begins and ends; the first one waits for the test's word.
cat >"$checkout/build-step" <<'SCRIPT'
#!/usr/bin/env bash
echo "begin $1" >>"$LUMICRAFT_TEST_RECORD/build.log"
if [ ! -e "$LUMICRAFT_TEST_RECORD/first-build-began" ]; then
  echo began >"$LUMICRAFT_TEST_RECORD/first-build-began"
  for _ in $(seq 1200); do [ -e "$LUMICRAFT_TEST_RECORD/go-on" ] && break; sleep 0.1; done
fi
mkdir -p bin
cp "$2" "bin/$1"
echo "end $1" >>"$LUMICRAFT_TEST_RECORD/build.log"
SCRIPT
cat >"$checkout/program" <<'SCRIPT'
#!/usr/bin/env bash
name=$(basename "$0")
{
  echo "arguments: $*"
  echo "CUPS_SERVER=${CUPS_SERVER:-}"
  lpstat -h "${CUPS_SERVER:-none}" -e 2>&1
} >"$LUMICRAFT_TEST_RECORD/$name.started"
SCRIPT
cat >"$checkout/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(ProgramStandIns NONE)
foreach(program Lumicraft LumicraftTool)
  add_custom_target(${program} COMMAND bash ${PROJECT_SOURCE_DIR}/build-step ${program} ${PROJECT_SOURCE_DIR}/program
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()
# One step at a time within a build too.
add_dependencies(LumicraftTool Lumicraft)
CMAKE
chmod +x "$checkout/scripts/install-deps" "$checkout/program"

export LUMICRAFT_TEST_RECORD=$record DISPLAY=:98
unset BUILD_DIR BUILD_TYPE CMAKE_OPTIONS WAYLAND_DISPLAY QT_QPA_PLATFORM
# Nothing answers here: the script finds no usable printer and starts the private one.
export CUPS_SERVER=$work/no-cups-server

# Two runs at once.
"$checkout/scripts/run" >"$work/first.out" 2>&1 &
first=$!
wait_for began "$record/first-build-began" "the first run's build"
"$checkout/scripts/run" tool "$work/photo one.jpg" "$work/photo two.jpg" >"$work/second.out" 2>&1 &
second=$!
wait_for "Waiting for the build in build-run, which scripts/run (process $first) is running…" "$work/second.out" \
  "the second run saying that it waits for the first"
[ "$(cat "$record/build.log")" = "begin Lumicraft" ] || fail "another build began while the first one ran"
: >"$record/go-on"
wait_for_end "$first" "the first run"
[ "$status" -eq 0 ] || fail "the first run ended with status $status"
wait_for_end "$second" "the second run"
[ "$status" -eq 0 ] || fail "the second run ended with status $status"
grep -q "The build in build-run has ended: going on." "$work/second.out" || fail "the second run did not say it goes on"
# Each run's build steps, one after the other: every step ends before the next begins.
awk '/^begin/ { if (open) bad = 1; open = 1 } /^end/ { open = 0 } END { exit bad || open }' "$record/build.log" ||
  fail "two builds in one folder overlapped"
[ "$(grep -c "^begin" "$record/build.log")" -eq 4 ] || fail "not both programs built by each run"
grep -q "Starting Lumicraft…" "$work/first.out" || fail "the first run did not say it starts Lumicraft"
grep -q "Starting the quick-print tool…" "$work/second.out" || fail "the second run did not say it starts the tool"
[ -f "$record/Lumicraft.started" ] || fail "the first run did not start Lumicraft"
[ -f "$record/LumicraftTool.started" ] || fail "the second run did not start the quick-print tool"
grep -qx "arguments: $work/photo one.jpg $work/photo two.jpg" "$record/LumicraftTool.started" ||
  fail "the tool was not given the photos: $(head -1 "$record/LumicraftTool.started")"
# The tool's printer: the private one, whose folder of PDFs the run named. Starting it may need root
# (for the system D-Bus and avahi, when they are not running).
if [ "$(id -u)" -eq 0 ]; then
  server=$(sed -n 's/^CUPS_SERVER=//p' "$record/LumicraftTool.started")
  [[ $server == 127.0.0.1:* ]] || fail "the tool was not given the private printer's server: \"$server\""
  grep -qx "Varnel_KM50" "$record/LumicraftTool.started" || fail "the tool's server offers no private printer"
  grep -q "keeps each job as a PDF in /" "$work/second.out" || fail "the run did not name the folder of the PDFs"
else
  echo "Not root: the tool's private printer is not checked (starting it may need root)."
fi

# Without a display.
rm -f "$record/install-deps"
status=0
env -u DISPLAY "$checkout/scripts/run" >"$work/alone.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "scripts/run without a display ended with status $status"
[ "$(cat "$work/alone.out")" = "Lumicraft needs a graphical session: DISPLAY (X11) and WAYLAND_DISPLAY (Wayland) are both unset." ] ||
  fail "scripts/run without a display did not say so alone"
[ ! -e "$record/install-deps" ] || fail "scripts/run without a display went on to the set-up"
echo "2 passed, 0 failed"
