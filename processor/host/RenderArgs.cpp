/*
 * Turns the renderer's command line into a RenderOptions, or into one line of error text.
 * parseRenderArgs walks the arguments once, left to right, and hands values to small parsers that
 * check form and range; options that take one plain number go through a table instead of a branch
 * of their own. Checks that involve two options wait until the walk is over, so the order on the
 * command line does not matter to them. The first failure ends the parse. Pads, patterns and
 * factory kits count from 1 for the user and are stored counting from 0.
 */
#include "processor/host/RenderJob.h"
#include <cmath>

namespace zarvo
{

namespace
{
// An hour at the fastest host tempo (400 BPM); the length in seconds is
// checked again once the render's tempo is known.
constexpr double maxBars = 6000.0;

// An option that takes one number from a range.
struct RangeOption
{
    // Matched against the argument, and quoted together with wants in the error message.
    const char* name;
    double low, high;
    bool aboveLow; // low itself is outside
    bool whole;    // a whole number
    const char* wants;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*set)(RenderOptions&, double);
};

// A new option of this kind needs a row here and a line in renderUsage. The text in wants repeats
// low and high by hand, so they must change together. The rows that cast to int are marked whole
// and have limits that fit an int, so the cast drops nothing.
const RangeOption rangeOptions[] = {
    {"--host-bpm", 20.0, 400.0, false, false, "a tempo from 20 to 400",
     [](RenderOptions& o, double v) { o.hostBpm = v; }},
    {"--host-start", 0.0, 1.0e6, false, false, "a position in quarter notes from 0",
     [](RenderOptions& o, double v) { o.hostStart = v; }},
    {"--seconds", 0.0, maxRenderSeconds, true, false, "a length above 0 and at most 3600",
     [](RenderOptions& o, double v) { o.seconds = v; }},
    {"--bars", 1.0, maxBars, false, true, "a whole number of bars from 1 to 6000",
     [](RenderOptions& o, double v) { o.bars = static_cast<int>(v); }},
    {"--rate", 8000.0, 384000.0, false, false, "a sample rate from 8000 to 384000",
     [](RenderOptions& o, double v) { o.sampleRate = v; }},
    {"--block", 1.0, 16384.0, false, true, "a size from 1 to 16384",
     [](RenderOptions& o, double v) { o.blockSize = static_cast<int>(v); }},
};

// Returns a pointer into the static table, valid for the whole run, or nullptr, which
// parseRenderArgs reports as an unknown option.
const RangeOption* findRangeOption(const juce::String& name)
{
    for (const auto& option : rangeOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Leaves out untouched when the text is empty or holds a character that no number uses.
bool parseNumber(const juce::String& text, double& out)
{
    const auto t = text.trim();
    // getDoubleValue reads as far as it can and ignores the rest, so 48k would pass as 48 without
    // this check. It also keeps out the words nan and inf.
    if (t.isEmpty() || !t.containsOnly("0123456789.-+eE"))
        return false;
    out = t.getDoubleValue();
    // An exponent too large for a double, such as 1e999, ends up infinite and is refused here.
    return std::isfinite(out);
}

// The character list has no decimal point, so 1.5 is refused rather than cut to 1. The range is
// left to the caller.
bool parseInt(const juce::String& text, int& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || !t.containsOnly("0123456789-+"))
        return false;
    out = t.getIntValue();
    return true;
}

// "N=VALUE" with a 1-based pad number.
bool parsePadAssignment(const juce::String& text, int& pad, juce::String& value)
{
    // Splits at the first equals sign, so the value may hold more of them: 3=a=b.wav gives pad 2
    // and the value a=b.wav. A missing sign gives -1 and a missing pad number gives 0, and both
    // are refused.
    const int eq = text.indexOfChar('=');
    if (eq <= 0 || !parseInt(text.substring(0, eq), pad) || pad < 1 || pad > 16)
        return false;
    value = text.substring(eq + 1);
    // From here on pad counts from 0. An empty value still fails the call after this step, so the
    // outputs mean nothing when the result is false.
    --pad;
    return value.isNotEmpty();
}

// A pattern named by its letter (A-H) or its number (1-8); -1 when it is neither.
int parsePatternName(const juce::String& text)
{
    // Case and outer spaces do not matter: c, C and 3 all give 2.
    const auto t = text.trim().toUpperCase();
    if (t.length() == 1 && t[0] >= 'A' && t[0] <= 'H')
        return static_cast<int>(t[0] - 'A');
    int n = 0;
    // A letter past H fails in parseInt, and 0 or 9 fails the range test, so they give -1.
    return parseInt(t, n) && n >= 1 && n <= 8 ? n - 1 : -1;
}

// Reads SEC:PAD with an optional :VEL. For example, 0.5:3:0.8 gives 0.5 s, pad 2 and velocity 0.8;
// without the third part the velocity is full. The hit may be partly filled when this returns
// false, so the caller must drop it.
bool parseHit(const juce::String& text, RenderOptions::Hit& hit)
{
    juce::StringArray parts;
    parts.addTokens(text, ":", "");
    int pad = 0;
    double velocity = 1.0;
    // The count is tested first because the later terms read the parts by index. Velocity 0 is
    // refused, since a MIDI note-on with velocity 0 counts as a note-off.
    if (parts.size() < 2 || parts.size() > 3 || !parseNumber(parts[0], hit.seconds) || hit.seconds < 0.0 ||
        !parseInt(parts[1], pad) || pad < 1 || pad > 16 ||
        (parts.size() == 3 && (!parseNumber(parts[2], velocity) || velocity <= 0.0 || velocity > 1.0)))
        return false;
    hit.pad = pad - 1;
    hit.velocity = static_cast<float>(velocity);
    return true;
}

// Reads a standard MIDI file into one buffer stamped in samples, following its tempo map.
} // namespace

// The limits quoted in this text repeat those checked by rangeOptions and parseRenderArgs, so a
// changed limit or a new option needs an edit in both places.
juce::String renderUsage()
{
    return "Usage: zarvo-render --out FILE.wav [options]\n"
           "Renders QX-The Zarvo headlessly and writes a stereo WAV file.\n"
           "\n"
           "  --out FILE           output WAV file (required; an existing folder is refused, never "
           "replaced)\n"
           "  --pad N=PATH         load a file or a folder (its first 128 audio files) onto pad N (1-16)\n"
           "  --layer2 N=PATH      load a file or folder as pad N's second layer\n"
           "  --all-takes          a single Drumforge-named file brings its velocity layers and round "
           "robins\n"
           "  --kit N              start from factory kit N (1-11); alone, renders its pattern A for four "
           "bars\n"
           "  --kit-file FILE      load a user kit (.qxzarvo)\n"
           "  --import-kit PATH    import a Hydrogen kit (drumkit.xml, .h2drumkit or its folder), an SFZ\n"
           "                       drum mapping (.sfz) or a DrumGizmo kit (drumkit.xml) onto the pads\n"
           "  --state FILE         restore a saved state blob\n"
           "  --break FILE         load a break loop beside the pads\n"
           "  --chop 16|8          slice the break onto pads 1-16 (or 1-8) with a pattern that plays it\n"
           "  --save-kit FILE      after the render, save the kit to FILE\n"
           "  --save-state FILE    after the render, save the state blob to FILE\n"
           "  --param ID=VALUE     set a parameter by ID in its own units (dB, Hz, ms, index, 0/1);\n"
           "                       a value outside the parameter's range is an error\n"
           "  --midi FILE          play a standard MIDI file (its own tempo map); notes 36-51 strike pads\n"
           "  --hit SEC:PAD[:VEL]  strike pad PAD (1-16) at SEC seconds with velocity VEL (0-1], repeatable\n"
           "  --play               run the free transport, so the sequencer plays its pattern\n"
           "  --host-bpm BPM       act as a host whose transport plays at BPM\n"
           "  --host-start Q       the host transport starts at Q quarter notes (default 0)\n"
           "  --host-stopped       the host transport is there but stands still\n"
           "  --pattern P          play pattern P (A-H or 1-8)\n"
           "  --pattern-line P=LINE  fill pattern P from a saved line \"length|mutes|row.step.hex ...\"\n"
           "  --pattern-midi FILE  fill the current pattern from a MIDI file, as the step grid's import "
           "does\n"
           "  --export-midi FILE   after the render, write every hit it played (sequencer, MIDI, repeats)\n"
           "                       as a MIDI file at 960 ppq and the render's tempo\n"
           "  --seconds S          length of the render, at most 3600 (default: the MIDI and hits plus 2 s,\n"
           "                       four bars plus 2 s for a kit or state alone, or 4 s)\n"
           "  --bars N             length of the render in bars of four beats at its tempo: the host\n"
           "                       tempo with --host-bpm, else the free tempo (the kit's or state's own, or\n"
           "                       --param freeBpm=BPM); no tail is added\n"
           "  --rate HZ            sample rate (default 48000)\n"
           "  --block N            block size in samples (default 256)\n"
           "  --bits N             16, 24 or 32 (default 24)\n"
           "  --stems DIR          also write DIR/main.wav and one WAV per pad that sounded (\"01 "
           "Kick.wav\"),\n"
           "                       rendered with every pad on its own output; DIR is created if missing\n"
           "  --stems-keep-main-routing  with --stems: only the pads the kit or state routes to their\n"
           "                       own output get a file, the others stay in the main mix\n"
           "  --help               this text\n"
           "\n"
           "Exit status: 0 when the file is written, 1 when the render fails (the reason, with what the\n"
           "processor reported, goes to stderr; an existing output file is left as it was), 2 for wrong "
           "options.\n";
}

// The result carries the help flag, an error or the filled options. Options collect in a local and
// move into the result at the very end, so a failed parse hands back default options beside its
// error.
ParsedArgs parseRenderArgs(const juce::StringArray& args)
{
    ParsedArgs result;
    RenderOptions o;
    // Sets the message and returns a copy of the result, so a check can leave the function in one
    // statement.
    auto fail = [&](const juce::String& message)
    {
        result.error = message;
        return result;
    };

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        // Ends the walk at once: later arguments are not looked at and --out is not required. An
        // error further left on the line still comes first.
        if (a == "--help" || a == "-h")
        {
            result.help = true;
            return result;
        }
        // Switches without a value are handled before the step that takes the next argument, or
        // they would swallow it.
        if (a == "--all-takes")
        {
            o.allTakes = true;
            continue;
        }
        if (a == "--host-stopped")
        {
            o.hostStopped = true;
            continue;
        }
        if (a == "--play")
        {
            o.play = true;
            continue;
        }
        if (a == "--stems-keep-main-routing")
        {
            o.stemsKeepMainRouting = true;
            continue;
        }
        if (!a.startsWith("--"))
            return fail("unexpected argument '" + a + "' (see --help)");
        // Options that get this far are expected to have a value, so an unknown name at the very
        // end of the line gets this message too.
        if (i + 1 >= args.size())
            return fail(a + " needs a value (see --help)");
        // Moves i past the value, so the loop does not read it as an option. The value is taken as
        // it stands, even with leading dashes.
        const auto v = args[++i];

        // getChildFile resolves a relative path against the working directory and keeps an
        // absolute one. Output paths are only stored here, and renderOnce checks them before it
        // renders; input files and folders must exist already at this point.
        if (a == "--out")
            o.output = juce::File::getCurrentWorkingDirectory().getChildFile(v);
        else if (a == "--stems")
            o.stemsFolder = juce::File::getCurrentWorkingDirectory().getChildFile(v);
        else if (a == "--pad" || a == "--layer2")
        {
            int pad = 0;
            juce::String path;
            if (!parsePadAssignment(v, pad, path))
                return fail(a + " wants N=PATH with N from 1 to 16, got '" + v + "'");
            const auto source = juce::File::getCurrentWorkingDirectory().getChildFile(path);
            if (!source.exists())
                return fail("no such file or folder: " + source.getFullPathName());
            // Repeated options are kept in command-line order. The middle field is the layer, 0
            // for --pad and 1 for --layer2.
            o.pads.push_back({pad, a == "--pad" ? 0 : 1, source});
        }
        else if (a == "--param")
        {
            const int eq = v.indexOfChar('=');
            double value = 0.0;
            // This checks the form alone. Whether the ID exists and takes the value can only be
            // told with a processor at hand, so checkParameter decides that later.
            if (eq <= 0 || !parseNumber(v.substring(eq + 1), value))
                return fail("--param wants ID=VALUE, got '" + v + "'");
            o.params.emplace_back(v.substring(0, eq), static_cast<float>(value));
        }
        else if (a == "--midi")
        {
            o.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile(v);
            if (!o.midiFile.existsAsFile())
                return fail("no such MIDI file: " + o.midiFile.getFullPathName());
        }
        else if (a == "--pattern-midi")
        {
            o.patternMidi = juce::File::getCurrentWorkingDirectory().getChildFile(v);
            if (!o.patternMidi.existsAsFile())
                return fail("no such MIDI file: " + o.patternMidi.getFullPathName());
        }
        else if (a == "--export-midi")
            o.exportMidi = juce::File::getCurrentWorkingDirectory().getChildFile(v);
        else if (a == "--hit")
        {
            RenderOptions::Hit hit;
            if (!parseHit(v, hit))
                return fail("--hit wants SEC:PAD[:VEL] with PAD 1-16 and VEL in (0, 1], got '" + v + "'");
            o.hits.push_back(hit);
        }
        else if (a == "--kit")
        {
            if (!parseInt(v, o.program) || o.program < 1 || o.program > 11)
                return fail("--kit wants a number from 1 to 11, got '" + v + "'");
            // Kit 1 becomes program 0. The render takes a program of 0 or more to mean that a
            // factory kit was asked for.
            --o.program;
        }
        else if (a == "--kit-file" || a == "--state" || a == "--break")
        {
            // Three options share this existence check, and the field to fill is then picked by
            // name.
            const auto f = juce::File::getCurrentWorkingDirectory().getChildFile(v);
            if (!f.existsAsFile())
                return fail("no such file: " + f.getFullPathName());
            (a == "--kit-file" ? o.kitFile : a == "--state" ? o.stateFile : o.breakFile) = f;
        }
        else if (a == "--import-kit")
        {
            o.importKit = juce::File::getCurrentWorkingDirectory().getChildFile(v);
            if (!o.importKit.exists())
                return fail("no such file or folder: " + o.importKit.getFullPathName());
        }
        else if (a == "--chop")
        {
            // An option that was not given leaves chop at 0, which the later tests for chop > 0
            // rely on.
            if (!parseInt(v, o.chop) || (o.chop != 16 && o.chop != 8))
                return fail("--chop wants 16 or 8, got '" + v + "'");
        }
        else if (a == "--save-kit" || a == "--save-state")
            (a == "--save-kit" ? o.saveKitTo : o.saveStateTo) =
                juce::File::getCurrentWorkingDirectory().getChildFile(v);
        else if (a == "--pattern")
        {
            o.pattern = parsePatternName(v);
            if (o.pattern < 0)
                return fail("--pattern wants A-H or 1-8, got '" + v + "'");
        }
        else if (a == "--pattern-line")
        {
            const int eq = v.indexOfChar('=');
            // Without an equals sign, or with nothing before it, the index is -1 and the option is
            // refused. The search for a bar is a quick look at the shape; the line is kept as
            // text, and patternFromLine reads it during the render.
            const int index = eq > 0 ? parsePatternName(v.substring(0, eq)) : -1;
            if (index < 0 || !v.substring(eq + 1).containsChar('|'))
                return fail("--pattern-line wants P=LENGTH|MUTES|STEPS with P in A-H or 1-8, got '" + v +
                            "'");
            o.patternLines.emplace_back(index, v.substring(eq + 1));
        }
        else if (a == "--bits")
        {
            if (!parseInt(v, o.bitsPerSample) ||
                (o.bitsPerSample != 16 && o.bitsPerSample != 24 && o.bitsPerSample != 32))
                return fail("--bits wants 16, 24 or 32, got '" + v + "'");
        }
        else if (const auto* range = findRangeOption(a))
        {
            double value = 0.0;
            // The parse comes first, so value is set before it is compared. --seconds 0 fails
            // because its low end is excluded, --host-start 0 passes because its low end is
            // included, and --bars 2.5 fails because its floor is 2.
            const bool inRange = parseNumber(v, value) &&
                                 (range->aboveLow ? value > range->low : value >= range->low) &&
                                 value <= range->high && (!range->whole || value == std::floor(value));
            if (!inRange)
                return fail(a + " wants " + range->wants + ", got '" + v + "'");
            range->set(o, value);
        }
        else
            return fail("unknown option " + a + " (see --help)");
    }

    // A default-constructed File stands for an option that was not given, both here and in the
    // render.
    if (o.output == juce::File())
        return fail("--out FILE is required (see --help)");
    if (o.stemsKeepMainRouting && o.stemsFolder == juce::File())
        return fail("--stems-keep-main-routing needs --stems DIR");
    // Zero means not given for both, and the table lets neither be set to 0.
    if (o.bars > 0 && o.seconds > 0.0)
        return fail("give the length as --seconds or as --bars, not both");
    // A state, a kit file or factory kit 11, stored as program 10, passes without --break.
    if (o.chop > 0 && o.breakFile == juce::File() && o.stateFile == juce::File() &&
        o.kitFile == juce::File() && o.program != 10)
        return fail("--chop needs a break: give --break FILE");
    result.options = std::move(o);
    return result;
}

} // namespace zarvo
