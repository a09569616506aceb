#!/usr/bin/env bash
# Renders one seeded two-minute drum part with QX-The Zarvo's headless renderer, DrumGizmo's
# command line and Hydrogen's h2cli, on one pinned core, and prints how long each took.
#
#   bash bench/peers/compare.sh [--runs N] [--core N] [--keep DIR]
#
# The part: 16 of the program's built-in one-shot sounds (mono, 48 kHz, and a 44.1 kHz copy
# that every program has to resample), 4,680 hits over 120 s at 120 BPM on MIDI channel 10,
# notes 36-51. QX-The Zarvo plays it on the first factory kit's default effects with the
# sounds on pads 1-16; the peers play it dry. Every output is 48 kHz. Each program runs once
# untimed, then N times timed; each output must exist, last 120 s plus at most 3 s of
# ring-out, and have an RMS above -60 dBFS, or the script exits with 1.
# ZARVO_BUILD_DIR picks the build folder of the renderer (default build/).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/bench/peers"
build="$(cd "$root" && realpath -m "${ZARVO_BUILD_DIR:-build}")"
workload="$here/workload.py"

runs=5
core=$(($(nproc) - 1))
keep=""
part_seconds=120
tail_seconds=3 # the renderer adds 2 s after the last event; the peers ring out the last sounds
output_rate=48000

usage() {
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
}

while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "--runs wants a positive number" >&2; exit 2; }
[[ "$core" =~ ^[0-9]+$ ]] || { echo "--core wants a CPU number" >&2; exit 2; }

note() { printf '%s\n' "$*" >&2; }

# --- What the comparison needs -------------------------------------------------------------
missing=()
command -v sox >/dev/null && command -v soxi >/dev/null || missing+=(sox)
[[ -x /usr/bin/time ]] || missing+=(time)
command -v taskset >/dev/null || missing+=(util-linux)
command -v python3 >/dev/null || missing+=(python3)
command -v drumgizmo >/dev/null || missing+=(drumgizmo)
command -v h2cli >/dev/null || missing+=(hydrogen)
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    note "installing ${missing[*]}"
    apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
  else
    note "this comparison needs: ${missing[*]}"
    note "install them with: sudo apt-get install -y ${missing[*]}  (then run this again)"
    exit 0
  fi
fi

note "building the renderer in $build"
ZARVO_BUILD_DIR="$build" bash "$root/scripts/render.sh" --help >/dev/null
render="$build/tools/zarvo-render"

if [[ -n "$keep" ]]; then
  work="$(realpath -m "$keep")"
  mkdir -p "$work"
else
  work="$(mktemp -d /tmp/zarvo-peers.XXXXXX)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/logs" "$work/out"
export ZARVO_APP_FOLDER="$work/app"

# --- The workload ----------------------------------------------------------------------------
# The renderer writes its built-in sounds into its application folder on first use.
"$render" --kit 1 --seconds 1 --out "$work/first-use.wav" >"$work/logs/first-use.log" 2>&1
library="$ZARVO_APP_FOLDER/Suoni di fabbrica"

# Pad order matches workload.py: pad N is note 35 + N.
sounds=(
  "Zarvo Boom Bap/Kick Dusty" "Zarvo Boom Bap/Kick Knock" "Zarvo Boom Bap/Snare Crack"
  "Zarvo Boom Bap/Snare Ghost" "Zarvo Boom Bap/Rimshot Dry" "Zarvo Boom Bap/Clap Wide"
  "Zarvo Boom Bap/Hat Tight" "Zarvo Boom Bap/Hat Pedal" "Zarvo Boom Bap/Open Hat Dusty"
  "Zarvo Boom Bap/Tom Low" "Zarvo Boom Bap/Tom Mid" "Zarvo Boom Bap/Tom High"
  "Zarvo Boom Bap/Crash Dusty" "Zarvo Break Chop/Ride Break" "Zarvo Boom Bap/Perc Woodblock"
  "Zarvo House Floor/Shaker House"
)
mkdir -p "$work/s48000" "$work/s44100"
for i in "${!sounds[@]}"; do
  name="$(printf '%02d %s.wav' $((i + 1)) "$(basename "${sounds[$i]}")")"
  sox "$library/${sounds[$i]}.wav" -b 16 -c 1 -r 48000 "$work/s48000/$name"
  sox "$library/${sounds[$i]}.wav" -b 16 -c 1 "$work/s44100/$name" rate -v 44100
done

note "$(python3 "$workload" midi --samples "$work/s48000" --out "$work/part.mid")"
python3 "$workload" probe --out "$work/probe.mid"

export_home="$work/h2home" # Hydrogen keeps its settings and kits here, not in the caller's home
for rate in 48000 44100; do
  python3 "$workload" dgkit --samples "$work/s$rate" --rate "$rate" --out "$work/dg$rate"
  python3 "$workload" h2kit --samples "$work/s$rate" --rate "$rate" --name "ZarvoPeers$rate" \
    --out "$export_home/.hydrogen/data/drumkits/ZarvoPeers$rate" --song "$work/song$rate.h2song"
done

# --- The programs ----------------------------------------------------------------------------
dg_speed=1

# Each sets cmd to the command line that renders the part with samples at rate $1 into $2.
cmd_zarvo() {
  local i
  cmd=(taskset -c "$core" "$render" --kit 1)
  # Every pad plays its sample: the kit's 808 pads are switched to their sample source.
  for i in $(seq 1 16); do
    cmd+=(--pad "$i=$(ls "$work/s$1/$(printf %02d "$i") "*.wav)" --param "p${i}_src=0")
  done
  cmd+=(--midi "${3:-$work/part.mid}" --rate "$output_rate" --out "$2")
}

cmd_drumgizmo() {
  cmd=(taskset -c "$core" drumgizmo -i midifile
    -I "file=${3:-$work/part.mid},midimap=$work/dg$1/midimap.xml,speed=$dg_speed"
    -o wavfile -O "file=${2%.wav}-,srate=$output_rate" "$work/dg$1/drumkit.xml")
}

cmd_hydrogen() {
  cmd=(env HOME="$export_home" JACK_NO_START_SERVER=1 taskset -c "$core" h2cli -s "$work/song$1.h2song" -o "$2"
    -r "$output_rate" -b 24 -d NullDriver)
}

# DrumGizmo's wavfile engine writes one file per kit channel, named after it; the kit has one.
collect() { # program output
  if [[ $1 == drumgizmo ]]; then
    rm -f "$2"
    if [[ -f "${2%.wav}-Mono-0.wav" ]]; then mv "${2%.wav}-Mono-0.wav" "$2"; fi
  fi
  return 0
}

check() { # output
  python3 "$workload" check "$1" --seconds "$part_seconds" --tail "$tail_seconds"
}

declare -A skip=()

# DrumGizmo's MIDI file reader places events by the time its MIDI library reports; on some
# builds that is twice the file's own time. A kick one second in shows which this one does.
cmd_drumgizmo 48000 "$work/out/probe.wav" "$work/probe.mid"
if "${cmd[@]}" >"$work/logs/probe.log" 2>&1 && collect drumgizmo "$work/out/probe.wav" &&
  onset="$(python3 "$workload" onset "$work/out/probe.wav")" && [[ "$onset" != silent ]]; then
  if python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 1.5 else 1)" "$onset"; then
    dg_speed=2
    note "drumgizmo: the probe kick one second in sounds at $onset s, so its MIDI time runs at half speed here; playing with speed=2"
  fi
else
  skip[drumgizmo]="its probe render failed: $(tail -n 3 "$work/logs/probe.log" | tr '\n' ' ')"
fi

# h2cli's first start writes its settings with ALSA as the MIDI driver; with no sequencer
# device that thread ends the program with an abort after the export. PortMidi without
# devices lets it exit cleanly (and JACK_NO_START_SERVER keeps any JACK client from
# starting a server it would then wait for).
cmd_hydrogen 48000 "$work/out/h2-first.wav"
"${cmd[@]}" >"$work/logs/h2-first.log" 2>&1 || true
conf="$export_home/.hydrogen/hydrogen.conf"
if [[ -f "$conf" ]]; then
  sed -i 's|<driverName>ALSA</driverName>|<driverName>PortMidi</driverName>|' "$conf"
fi

note "machine load before: $(uptime)"
note "pinned to core $core; $runs timed runs after one untimed run each"
times_file="$work/times.tsv"
: >"$times_file"
failed=0

for rate in 48000 44100; do
  for program in zarvo drumgizmo hydrogen; do
    label="$program"
    [[ $program == zarvo ]] && label="QX-The-Zarvo"
    if [[ -n "${skip[$program]:-}" ]]; then
      note "skipping $program: ${skip[$program]}"
      continue
    fi
    out="$work/out/$program-$rate.wav"
    "cmd_$program" "$rate" "$out"
    for run in $(seq 0 "$runs"); do
      log="$work/logs/$program-$rate-$run.log"
      rm -f "$out"
      rc=0
      start=$(date +%s%N)
      /usr/bin/time -f '%U %S' -o "$work/cpu" "${cmd[@]}" >"$log" 2>&1 || rc=$?
      stop=$(date +%s%N)
      collect "$program" "$out"
      verdict="$(check "$out")" || true
      if [[ $verdict != ok* ]]; then
        note "$program at $rate Hz, run $run: $verdict (exit $rc; log $log)"
        tail -n 5 "$log" >&2 || true
        failed=1
        break
      fi
      ((rc == 0)) || note "$program at $rate Hz, run $run: exit $rc, but its output checks out"
      ((run == 0)) && note "$program, $rate Hz samples: ${verdict#ok } (seconds, RMS dBFS)"
      if ((run > 0)); then
        wall=$(python3 -c "import sys; print((int(sys.argv[2]) - int(sys.argv[1])) / 1e9)" \
          "$start" "$stop")
        cpu=$(awk '{ print $1 + $2 }' "$work/cpu")
        printf '%s\t%s\t%s\t%s\n' "$label" "$rate" "$wall" "$cpu" >>"$times_file"
      fi
    done
  done
done

note "machine load after: $(uptime)"
echo
echo "Part: ${part_seconds} s, 4,680 hits, rendered to ${output_rate} Hz; 'samples' is the rate of the 16 sounds."
echo "Length tolerance: ${part_seconds} s to ${part_seconds}+${tail_seconds} s; RMS above -60 dBFS."
python3 "$workload" table "$times_file" --seconds "$part_seconds" --reference QX-The-Zarvo
echo "(last column > 1: that program is faster than QX-The Zarvo by that factor)"
if [[ -n "$keep" ]]; then echo "workload and outputs kept in $work"; fi
exit "$failed"
