#!/usr/bin/env python3
"""Builds the drum part the peer comparison renders, for three programs at once.

    workload.py midi   --samples DIR --out PART.mid [--hits-out HITS.txt]
    workload.py dgkit  --samples DIR --rate HZ --out DIR
    workload.py h2kit  --samples DIR --rate HZ --name NAME --out DIR --song SONG.h2song
    workload.py check  FILE.wav --seconds S --tail T
    workload.py probe  --out PROBE.mid     (one kick, one second in)
    workload.py onset  FILE.wav            (seconds to the first sound)
    workload.py table  TIMES.tsv --seconds S --reference PROGRAM

The part is seeded, so every run writes the same bytes. Hits sit on a 32nd-note grid at
120 BPM, which both a MIDI file (480 ticks a quarter) and a Hydrogen pattern (48 ticks a
quarter) hold exactly, so the three programs strike at the same sample. Only the standard
library is used; the MIDI bytes are written here.
"""

import argparse
import math
import os
import random
import struct
import subprocess
import sys
import wave
from xml.sax.saxutils import escape, quoteattr

# The pad order: pad N is played by note 35 + N, and is sample file "NN <name>.wav".
PAD_NAMES = [
    "Kick Dusty", "Kick Knock", "Snare Crack", "Snare Ghost", "Rimshot Dry", "Clap Wide",
    "Hat Tight", "Hat Pedal", "Open Hat Dusty", "Tom Low", "Tom Mid", "Tom High",
    "Crash Dusty", "Ride Break", "Perc Woodblock", "Shaker House",
]
FIRST_NOTE = 36
DRUM_CHANNEL = 9  # MIDI channel 10, counted from zero

SEED = 0x5A52564F
BPM = 120.0
BARS = 60  # 120 s at 120 BPM in 4/4
SLOTS_PER_BAR = 32  # 32nd notes
HITS_PER_BAR = 78  # 4,680 hits over the part
MAX_VOICES = 24

MIDI_PPQ = 480
MIDI_TICKS_PER_SLOT = MIDI_PPQ // 8
H2_TICKS_PER_QUARTER = 48
H2_TICKS_PER_SLOT = H2_TICKS_PER_QUARTER // 8
H2_TICKS_PER_BAR = H2_TICKS_PER_QUARTER * 4

SLOT_SECONDS = 60.0 / BPM / 8.0
PROBE_SLOT = 16  # one second in: beat three of the first bar


def sample_files(folder):
    files = []
    for index, name in enumerate(PAD_NAMES):
        path = os.path.join(folder, "%02d %s.wav" % (index + 1, name))
        if not os.path.isfile(path):
            sys.exit("missing sample: " + path)
        files.append(os.path.abspath(path))
    return files


def wav_seconds(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / float(w.getframerate())


# How likely each pad is on a slot, by where the slot falls in the bar.
def pad_weights(slot):
    on_quarter = slot % 8 == 0
    on_eighth = slot % 4 == 0
    backbeat = slot in (8, 24)
    w = [0.0] * len(PAD_NAMES)
    w[0] = 6.0 if on_quarter else (1.5 if on_eighth else 0.4)  # kick
    w[1] = 2.0 if on_eighth else 0.5
    w[2] = 8.0 if backbeat else 0.6  # snare
    w[3] = 1.5
    w[4] = 1.0
    w[5] = 4.0 if backbeat else 0.4  # clap
    w[6] = 7.0 if slot % 2 == 0 else 4.0  # closed hat
    w[7] = 3.0
    w[8] = 2.0 if on_eighth and not on_quarter else 0.5  # open hat
    w[9] = 0.8
    w[10] = 0.8
    w[11] = 0.8
    w[12] = 1.5 if slot == 0 else 0.1  # crash
    w[13] = 1.2 if on_eighth else 0.3  # ride
    w[14] = 1.5
    w[15] = 4.0  # shaker
    return w


def make_hits(durations):
    """Returns (bar, slot, pad, velocity) tuples, sorted by time."""
    rng = random.Random(SEED)
    hits = []
    sounding = []  # end times of the hits still sounding
    extra = HITS_PER_BAR - 2 * SLOTS_PER_BAR  # slots that take three hits instead of two
    for bar in range(BARS):
        triples = set(rng.sample(range(SLOTS_PER_BAR), extra))
        for slot in range(SLOTS_PER_BAR):
            start = (bar * SLOTS_PER_BAR + slot) * SLOT_SECONDS
            sounding = [end for end in sounding if end > start]
            wanted = 3 if slot in triples else 2
            weights = pad_weights(slot)
            chosen = []
            while len(chosen) < wanted:
                candidates = [p for p in range(len(PAD_NAMES))
                              if p not in chosen and weights[p] > 0.0]
                if not candidates or len(sounding) >= MAX_VOICES:
                    break
                pad = rng.choices(candidates, [weights[p] for p in candidates])[0]
                chosen.append(pad)
                sounding.append(start + durations[pad])
            for pad in sorted(chosen):
                accent = slot % 8 == 0
                velocity = rng.randint(96, 127) if accent else rng.randint(48, 118)
                hits.append((bar, slot, pad, velocity))
    return hits


def peak_voices(hits, durations):
    events = []
    for bar, slot, pad, _ in hits:
        t = (bar * SLOTS_PER_BAR + slot) * SLOT_SECONDS
        events.append((t, 1))
        events.append((t + durations[pad], -1))
    events.sort(key=lambda e: (e[0], e[1]))
    now = peak = 0
    for _, step in events:
        now += step
        peak = max(peak, now)
    return peak


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def write_midi(hits, path, bars=BARS):
    events = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
    for bar, slot, pad, velocity in hits:
        tick = (bar * SLOTS_PER_BAR + slot) * MIDI_TICKS_PER_SLOT
        note = FIRST_NOTE + pad
        events.append((tick, 1, bytes([0x90 | DRUM_CHANNEL, note, velocity])))
        events.append((tick + MIDI_TICKS_PER_SLOT // 2, 0, bytes([0x80 | DRUM_CHANNEL, note, 0])))
    events.sort(key=lambda e: (e[0], e[1]))

    tempo = int(round(60_000_000 / BPM))
    track = bytearray()
    track += b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    track += b"\x00\xff\x58\x04\x04\x02\x18\x08"  # 4/4
    last = 0
    for tick, _, data in events:
        track += variable_length(tick - last) + data
        last = tick
    end = bars * SLOTS_PER_BAR * MIDI_TICKS_PER_SLOT
    track += variable_length(max(0, end - last)) + b"\xff\x2f\x00"

    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, MIDI_PPQ))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def instrument_id(index):
    return "pad%02d" % (index + 1)


def write_text(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def copy_file(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(source, "rb") as src, open(target, "wb") as dst:
        dst.write(src.read())


def write_drumgizmo_kit(files, rate, folder):
    """One mono channel; one instrument file per pad with its single sample."""
    instruments = []
    for index, path in enumerate(files):
        name = instrument_id(index)
        # The instrument files name their audio relative to themselves.
        copy_file(path, os.path.join(folder, "samples", os.path.basename(path)))
        path = "../samples/" + os.path.basename(path)
        write_text(os.path.join(folder, "instruments", name + ".xml"),
                   '<?xml version="1.0" encoding="UTF-8"?>\n'
                   '<instrument version="2.0" name=%s>\n'
                   '  <samples>\n'
                   '    <sample name=%s power="1">\n'
                   '      <audiofile channel="Mono" file=%s filechannel="1"/>\n'
                   '    </sample>\n'
                   '  </samples>\n'
                   '</instrument>\n' % (quoteattr(name), quoteattr(name + "-1"), quoteattr(path)))
        instruments.append('    <instrument name=%s file=%s>\n'
                           '      <channelmap in="Mono" out="Mono" main="true"/>\n'
                           '    </instrument>\n'
                           % (quoteattr(name), quoteattr("instruments/" + name + ".xml")))
    write_text(os.path.join(folder, "drumkit.xml"),
               '<?xml version="1.0" encoding="UTF-8"?>\n'
               '<drumkit version="2.0" name="Zarvo peers" samplerate="%d">\n'
               '  <metadata>\n'
               '    <title>Zarvo peers</title>\n'
               '    <description>Sixteen one-shot sounds for a render benchmark</description>\n'
               '  </metadata>\n'
               '  <channels>\n'
               '    <channel name="Mono"/>\n'
               '  </channels>\n'
               '  <instruments>\n%s  </instruments>\n'
               '</drumkit>\n' % (rate, "".join(instruments)))
    maps = "".join('  <map note="%d" instr=%s/>\n' % (FIRST_NOTE + i, quoteattr(instrument_id(i)))
                   for i in range(len(files)))
    write_text(os.path.join(folder, "midimap.xml"),
               '<?xml version="1.0" encoding="UTF-8"?>\n<midimap>\n%s</midimap>\n' % maps)


def h2_instrument(index, path, kit_name, in_song):
    # A song names the kit its instruments come from; a kit only holds them.
    origin = ("   <drumkitPath>%s</drumkitPath>\n   <drumkit>%s</drumkit>\n"
              % (escape(os.path.dirname(path)), escape(kit_name))) if in_song else ""
    return ('  <instrument>\n'
            '   <id>%d</id>\n'
            '   <name>%s</name>\n'
            '%s'
            '   <volume>1</volume>\n'
            '   <isMuted>false</isMuted>\n'
            '   <isSoloed>false</isSoloed>\n'
            '   <pan>0</pan>\n'
            '   <gain>1</gain>\n'
            '   <applyVelocity>true</applyVelocity>\n'
            '   <filterActive>false</filterActive>\n'
            '   <filterCutoff>1</filterCutoff>\n'
            '   <filterResonance>0</filterResonance>\n'
            '   <FX1Level>0</FX1Level>\n'
            '   <FX2Level>0</FX2Level>\n'
            '   <FX3Level>0</FX3Level>\n'
            '   <FX4Level>0</FX4Level>\n'
            '   <Attack>0</Attack>\n'
            '   <Decay>0</Decay>\n'
            '   <Sustain>1</Sustain>\n'
            '   <Release>1000</Release>\n'
            '   <pitchOffset>0</pitchOffset>\n'
            '   <randomPitchFactor>0</randomPitchFactor>\n'
            '   <muteGroup>-1</muteGroup>\n'
            '   <isStopNote>false</isStopNote>\n'
            '   <sampleSelectionAlgo>VELOCITY</sampleSelectionAlgo>\n'
            '   <midiOutChannel>-1</midiOutChannel>\n'
            '   <midiOutNote>%d</midiOutNote>\n'
            '   <isHihat>-1</isHihat>\n'
            '   <lower_cc>0</lower_cc>\n'
            '   <higher_cc>127</higher_cc>\n'
            '   <instrumentComponent>\n'
            '    <component_id>0</component_id>\n'
            '    <gain>1</gain>\n'
            '    <layer>\n'
            '     <filename>%s</filename>\n'
            '     <min>0</min>\n'
            '     <max>1</max>\n'
            '     <gain>1</gain>\n'
            '     <pitch>0</pitch>\n'
            '    </layer>\n'
            '   </instrumentComponent>\n'
            '  </instrument>\n'
            % (index, escape(PAD_NAMES[index]), origin, FIRST_NOTE + index,
               escape(os.path.basename(path))))


COMPONENTS = (' <componentList>\n  <drumkitComponent>\n   <id>0</id>\n   <name>Main</name>\n'
              '   <volume>1</volume>\n  </drumkitComponent>\n </componentList>\n')


def write_hydrogen(files, hits, kit_name, kit_folder, song_path):
    """A drumkit folder holding copies of the samples, and a song of one pattern a bar."""
    os.makedirs(kit_folder, exist_ok=True)
    local = []
    for path in files:
        target = os.path.join(kit_folder, os.path.basename(path))
        copy_file(path, target)
        local.append(os.path.abspath(target))

    instruments = "".join(h2_instrument(i, p, kit_name, False) for i, p in enumerate(local))
    write_text(os.path.join(kit_folder, "drumkit.xml"),
               '<?xml version="1.0" encoding="UTF-8"?>\n'
               '<drumkit_info xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
               'xmlns="http://www.hydrogen-music.org/drumkit">\n'
               ' <name>%s</name>\n <author>QX-The Zarvo benchmark</author>\n'
               ' <info>Sixteen one-shot sounds for a render benchmark</info>\n'
               ' <license>undefined license</license>\n <image></image>\n'
               ' <imageLicense>undefined license</imageLicense>\n'
               '%s <instrumentList>\n%s </instrumentList>\n</drumkit_info>\n'
               % (escape(kit_name), COMPONENTS, instruments))

    by_bar = [[] for _ in range(BARS)]
    for bar, slot, pad, velocity in hits:
        by_bar[bar].append((slot, pad, velocity))
    patterns = []
    for bar, notes in enumerate(by_bar):
        body = "".join('    <note>\n'
                       '     <position>%d</position>\n'
                       '     <leadlag>0</leadlag>\n'
                       '     <velocity>%.6f</velocity>\n'
                       '     <pan>0</pan>\n'
                       '     <pitch>0</pitch>\n'
                       '     <probability>1</probability>\n'
                       '     <key>C0</key>\n'
                       '     <length>-1</length>\n'
                       '     <instrument>%d</instrument>\n'
                       '     <note_off>false</note_off>\n'
                       '    </note>\n' % (slot * H2_TICKS_PER_SLOT, velocity / 127.0, pad)
                       for slot, pad, velocity in notes)
        patterns.append('  <pattern>\n   <name>Bar %d</name>\n   <category>bench</category>\n'
                        '   <size>%d</size>\n   <denominator>4</denominator>\n   <info></info>\n'
                        '   <noteList>\n%s   </noteList>\n  </pattern>\n'
                        % (bar + 1, H2_TICKS_PER_BAR, body))
    sequence = "".join('  <group>\n   <patternID>Bar %d</patternID>\n  </group>\n' % (bar + 1)
                       for bar in range(BARS))
    fx = "".join('  <fx>\n   <name>no plugin</name>\n   <filename>-</filename>\n'
                 '   <enabled>false</enabled>\n   <volume>0.0</volume>\n  </fx>\n'
                 for _ in range(4))
    song_instruments = "".join(h2_instrument(i, p, kit_name, True) for i, p in enumerate(local))
    write_text(song_path,
               '<?xml version="1.0" encoding="UTF-8"?>\n<song>\n'
               ' <version>1.2.0</version>\n <bpm>%g</bpm>\n <volume>1</volume>\n'
               ' <metronomeVolume>0</metronomeVolume>\n <name>Zarvo peers</name>\n'
               ' <author>QX-The Zarvo benchmark</author>\n <notes></notes>\n'
               ' <license>undefined license</license>\n <loopEnabled>false</loopEnabled>\n'
               ' <patternModeMode>true</patternModeMode>\n'
               ' <playbackTrackFilename></playbackTrackFilename>\n'
               ' <playbackTrackEnabled>false</playbackTrackEnabled>\n'
               ' <playbackTrackVolume>0</playbackTrackVolume>\n <action_mode>0</action_mode>\n'
               ' <mode>song</mode>\n <pan_law_type>RATIO_STRAIGHT_POLYGONAL</pan_law_type>\n'
               ' <pan_law_k_norm>1.33333</pan_law_k_norm>\n <humanize_time>0</humanize_time>\n'
               ' <humanize_velocity>0</humanize_velocity>\n <swing_factor>0</swing_factor>\n'
               '%s <instrumentList>\n%s </instrumentList>\n'
               ' <patternList>\n%s </patternList>\n <virtualPatternList/>\n'
               ' <patternSequence>\n%s </patternSequence>\n'
               ' <ladspa>\n%s </ladspa>\n <BPMTimeLine/>\n <timeLineTag/>\n'
               ' <automationPaths>\n  <path adjust="velocity"/>\n </automationPaths>\n</song>\n'
               % (BPM, COMPONENTS, song_instruments, "".join(patterns), sequence, fx))


def read_mono(path):
    """The first channel of a PCM or float WAV as floats in -1..1."""
    import array
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a WAV file")
    fmt, pcm, pos = None, b"", 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            tag, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if tag == 0xFFFE:
                tag = struct.unpack("<H", body[24:26])[0]
            fmt = (tag, channels, rate, bits)
        elif chunk == b"data":
            pcm = body
        pos += 8 + size + (size & 1)
    if fmt is None:
        raise ValueError("no format chunk")
    tag, channels, rate, bits = fmt
    width = bits // 8
    frame = width * channels
    frames = len(pcm) // frame
    if tag == 3 and bits == 32:
        values = array.array("f")
        values.frombytes(pcm[:frames * frame])
        return list(values[::channels]), rate
    if tag != 1 or width not in (2, 3, 4):
        raise ValueError("unsupported WAV encoding")
    scale = float(1 << (bits - 1))
    out = []
    for i in range(frames):
        start = i * frame
        out.append(int.from_bytes(pcm[start:start + width], "little", signed=True) / scale)
    return out, rate


def write_probe(path):
    """One loud kick exactly one second in, to see where a program places MIDI time."""
    write_midi([(0, PROBE_SLOT, 0, 127)], path, bars=1)


def first_sound(path):
    samples, rate = read_mono(path)
    for i, value in enumerate(samples):
        if abs(value) > 1e-4:
            print("%.4f" % (i / float(rate)))
            return 0
    print("silent")
    return 1


def check_wav(path, seconds, tail):
    """Prints 'ok SECONDS RMS_DB' or 'bad REASON'; the length may be seconds .. seconds + tail."""
    if not os.path.isfile(path) or os.path.getsize(path) <= 44:
        print("bad missing")
        return 1
    try:
        length = float(subprocess.run(["soxi", "-D", path], capture_output=True, text=True,
                                      check=True).stdout.strip())
        stat = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True,
                              check=True).stderr
    except (subprocess.CalledProcessError, ValueError) as error:
        print("bad unreadable (%s)" % error)
        return 1
    rms = 0.0
    for line in stat.splitlines():
        if line.startswith("RMS     amplitude"):
            rms = float(line.split(":")[1])
    rms_db = 20.0 * math.log10(rms) if rms > 0.0 else -999.0
    if length < seconds - 0.01 or length > seconds + tail:
        print("bad length %.3f s (want %.1f .. %.1f s)" % (length, seconds, seconds + tail))
        return 1
    if rms_db <= -60.0:
        print("bad silent (RMS %.1f dBFS)" % rms_db)
        return 1
    print("ok %.3f %.1f" % (length, rms_db))
    return 0


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return ordered[middle]
    return 0.5 * (ordered[middle - 1] + ordered[middle])


def print_table(path, part_seconds, reference):
    """Reads 'program<TAB>rate<TAB>wall<TAB>cpu' lines and prints medians and ratios."""
    runs = {}
    order = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            program, rate, wall, cpu = line.rstrip("\n").split("\t")
            key = (program, rate)
            if key not in runs:
                runs[key] = []
                order.append(key)
            runs[key].append((float(wall), float(cpu)))
    if not order:
        print("no timed runs")
        return 1

    print("%-14s %-9s %4s  %-24s %-10s %9s  %s"
          % ("program", "samples", "runs", "wall s: median (min-max)", "cpu s", "x realtime",
             "%s wall / this wall" % reference))
    for program, rate in order:
        walls = [w for w, _ in runs[(program, rate)]]
        cpus = [c for _, c in runs[(program, rate)]]
        wall = median(walls)
        ratio = ""
        mine = runs.get((reference, rate))
        if mine and program != reference:
            ratio = "%.2f" % (median([w for w, _ in mine]) / wall)
        spread = "%.3f (%.3f-%.3f)" % (wall, min(walls), max(walls))
        print("%-14s %-9s %4d  %-24s %-10.3f %9.1f  %s"
              % (program, rate, len(walls), spread, median(cpus), part_seconds / wall, ratio))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("what",
                        choices=["midi", "dgkit", "h2kit", "check", "probe", "onset", "table"])
    parser.add_argument("file", nargs="?")
    parser.add_argument("--samples")
    parser.add_argument("--rate", type=int)
    parser.add_argument("--out")
    parser.add_argument("--name")
    parser.add_argument("--song")
    parser.add_argument("--seconds", type=float)
    parser.add_argument("--tail", type=float)
    parser.add_argument("--reference")
    args = parser.parse_args()

    if args.what == "check":
        return check_wav(args.file, args.seconds, args.tail)
    if args.what == "probe":
        write_probe(args.out)
        return 0
    if args.what == "onset":
        return first_sound(args.file)
    if args.what == "table":
        return print_table(args.file, args.seconds, args.reference)

    files = sample_files(args.samples)
    # Rounded, so the 44.1 kHz copies give the very same part.
    durations = [round(wav_seconds(p), 3) for p in files]
    hits = make_hits(durations)
    if args.what == "midi":
        write_midi(hits, args.out)
        print("%d hits, %d voices at most, %.1f s" % (len(hits), peak_voices(hits, durations),
                                                      BARS * SLOTS_PER_BAR * SLOT_SECONDS))
    elif args.what == "dgkit":
        write_drumgizmo_kit(files, args.rate, args.out)
    else:
        write_hydrogen(files, hits, args.name, args.out, args.song)
    return 0


if __name__ == "__main__":
    sys.exit(main())
