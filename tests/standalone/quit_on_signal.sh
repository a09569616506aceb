#!/usr/bin/env bash
# Starts the built standalone on a virtual display with a fresh home, sends it
# SIGTERM, SIGINT and SIGHUP in turn (one start each), and checks that each time
# it quits with status 0 within a few seconds, as its close button would, having
# written its settings file with the plug-in's state and the audio set-up.
#
#   bash tests/standalone/quit_on_signal.sh [path/to/standalone]
#
# The default path is build/Zarvo_artefacts/Release/Standalone/QX-The Zarvo.
# Needs xvfb-run (xvfb, xauth) and xdotool. Exits 0 when every signal passes.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
app="${1:-$root/build/Zarvo_artefacts/Release/Standalone/QX-The Zarvo}"
windowTitle="QX-The Zarvo"
# Hang guards, not measurements: the first start writes the built-in library.
windowLimitSeconds=120
quitLimitSeconds=10

if [[ ! -x "$app" ]]; then
  echo "quit_on_signal: no standalone at $app" >&2
  exit 2
fi

if [[ -z "${ZARVO_QUIT_TEST_ON_DISPLAY:-}" ]]; then
  export ZARVO_QUIT_TEST_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$app"
fi

# Background jobs of a script ignore SIGINT unless job control is on.
set -m

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "quit_on_signal: FAIL ($1): $2" >&2
  [[ -f "$3" ]] && sed 's/^/    /' "$3" | tail -20 >&2
  failures=$((failures + 1))
}

wait_for_window() {
  local pid=$1
  for ((i = 0; i < windowLimitSeconds * 10; ++i)); do
    kill -0 "$pid" 2>/dev/null || return 1
    xdotool search --name "$windowTitle" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

for signal in TERM INT HUP; do
  run="$work/$signal"
  mkdir -p "$run/home" "$run/app"
  log="$run/app.log"
  settings="$run/home/.config/$windowTitle.settings"

  HOME="$run/home" ZARVO_APP_FOLDER="$run/app" "$app" >"$log" 2>&1 &
  pid=$!

  if ! wait_for_window "$pid"; then
    fail "$signal" "the window did not appear" "$log"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    continue
  fi

  kill -"$signal" "$pid"
  quit=0
  for ((i = 0; i < quitLimitSeconds * 10; ++i)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      quit=1
      break
    fi
    sleep 0.1
  done
  if ((quit == 0)); then
    fail "$signal" "still running ${quitLimitSeconds} s after the signal" "$log"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    continue
  fi

  status=0
  wait "$pid" || status=$?
  if ((status != 0)); then
    fail "$signal" "exit status $status" "$log"
  elif [[ ! -s "$settings" ]]; then
    fail "$signal" "no settings file at $settings" "$log"
  elif ! grep -q 'name="filterState"' "$settings" || ! grep -q 'name="audioSetup"' "$settings"; then
    fail "$signal" "the settings file lacks the state or the audio set-up" "$settings"
  else
    echo "quit_on_signal: SIG$signal quits cleanly and keeps the settings"
  fi
done

exit $((failures > 0))
