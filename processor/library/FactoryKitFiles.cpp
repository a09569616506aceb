/*
 * Holds a fixed table of which sound files each factory kit puts on its pads, and answers lookups
 * by kit number. The small constexpr helpers build the pad entries, the table stores one row of
 * pads per kit, and the two public functions read from it without changing anything. Everything
 * handed out refers to constant data with static storage, so callers may keep the references and
 * pointers for as long as the program runs and need not free them. A kit number outside the table
 * is answered with empty data, not an error.
 */
#include "processor/library/FactoryKitFiles.h"

#include <cstddef>

namespace zarvo
{

namespace
{
using Pads = std::array<FactoryKitPad, factoryKitPadCount>;

// A pad that plays exactly the named file: the family and 808 flags stay false and there is no
// second layer. The pointer is stored as given, without copying the text, so it should be passed a
// string literal or other text that outlives the table.
constexpr FactoryKitPad one(const char* file)
{
    return {file, false, false, nullptr};
}

// A pad whose file stands for a whole family. The second layer is optional: with one argument
// layer2 stays nullptr, so code reading it has to test for null first. The 808 flag stays false
// here as well, which leaves bass808 as the only entry that sets it.
constexpr FactoryKitPad family(const char* file, const char* layer2 = nullptr)
{
    return {file, true, false, layer2};
}

// Pad 16 of every kit plays the synthetic 808 and names no file.
constexpr FactoryKitPad bass808{nullptr, false, true, nullptr};

// The row position is the kit number and the position within a row is the pad number less one, so
// kits[5][0] is pad 1 of Wood Room, with Kick-Wood-A-01 as its file and Kick-Felt-A-01 as its
// second layer. Moving a row or an entry therefore changes what callers get for the same number.
// Each row needs all sixteen entries: a surplus one does not compile, but a forgotten one is
// silently filled with null pointers and false flags. The doubled braces are needed because
// std::array wraps a plain array. Family pads appear only in kits 5 and 6, on pads 1 to 4.
const std::array<Pads, factoryKitCount> kits{{
    // 0 ZARVO - Boom Bap
    {{one("Zarvo Boom Bap/Kick Dusty.wav"), one("Zarvo Boom Bap/Kick Knock.wav"),
      one("Zarvo Boom Bap/Snare Crack.wav"), one("Zarvo Boom Bap/Rimshot Dry.wav"),
      one("Zarvo Boom Bap/Hat Tight.wav"), one("Zarvo Boom Bap/Open Hat Dusty.wav"),
      one("Zarvo Boom Bap/Snare Ghost.wav"), one("Zarvo Boom Bap/Hat Pedal.wav"),
      one("Zarvo Boom Bap/Tom Low.wav"), one("Zarvo Boom Bap/Tom Mid.wav"),
      one("Zarvo Boom Bap/Crash Dusty.wav"), one("Zarvo Boom Bap/Tom High.wav"),
      one("Zarvo Boom Bap/Fx Scratch.wav"), one("Zarvo Boom Bap/Clap Wide.wav"),
      one("Zarvo Boom Bap/Perc Woodblock.wav"), bass808}},
    // 1 DUSKA - Bad Guy
    {{one("Zarvo Duska Bad Guy/Kick Dark.wav"), one("Zarvo Duska Bad Guy/Kick Thud.wav"),
      one("Zarvo Duska Bad Guy/Snare Grit.wav"), one("Zarvo Duska Bad Guy/Clap Dark.wav"),
      one("Zarvo Duska Bad Guy/Hat Dark.wav"), one("Zarvo Duska Bad Guy/Open Hat Dark.wav"),
      one("Zarvo Duska Bad Guy/Perc Click.wav"), one("Zarvo Duska Bad Guy/Fx Swell.wav"),
      one("Zarvo Duska Bad Guy/Perc Pluck.wav"), one("Zarvo Duska Bad Guy/Perc Bell Dark.wav"),
      one("Zarvo Duska Bad Guy/Perc Glass.wav"), one("Zarvo Duska Bad Guy/Tom Dark.wav"),
      one("Zarvo Duska Bad Guy/Snare Short.wav"), one("Zarvo Duska Bad Guy/Clap Stack.wav"),
      one("Zarvo Duska Bad Guy/Hat Tick.wav"), bass808}},
    // 2 DUSKA - Bury
    {{one("Zarvo Duska Bury/Kick Deep.wav"), one("Zarvo Duska Bury/Kick Soft.wav"),
      one("Zarvo Duska Bury/Snare Muffle.wav"), one("Zarvo Duska Bury/Clap Far.wav"),
      one("Zarvo Duska Bury/Hat Dust.wav"), one("Zarvo Duska Bury/Open Hat Air.wav"),
      one("Zarvo Duska Bury/Perc Drip.wav"), one("Zarvo Duska Bury/Fx Rain.wav"),
      one("Zarvo Duska Bury/Perc Chime.wav"), one("Zarvo Duska Bury/Perc Kalimba.wav"),
      one("Zarvo Duska Bury/Perc Wood.wav"), one("Zarvo Duska Bury/Tom Hollow.wav"),
      one("Zarvo Duska Bury/Snare Low.wav"), one("Zarvo Duska Bury/Kick Distant.wav"),
      one("Zarvo Duska Bury/Hat Ghost.wav"), bass808}},
    // 3 FROSTA - Veltrane
    {{one("Zarvo Frosta Veltrane/Kick Frost.wav"), one("Zarvo Frosta Veltrane/Kick Ice.wav"),
      one("Zarvo Frosta Veltrane/Snare Icy.wav"), one("Zarvo Frosta Veltrane/Snare Crisp.wav"),
      one("Zarvo Frosta Veltrane/Hat Frost.wav"), one("Zarvo Frosta Veltrane/Open Hat Frost.wav"),
      one("Zarvo Frosta Veltrane/Perc Crystal.wav"), one("Zarvo Frosta Veltrane/Perc Blip.wav"),
      one("Zarvo Frosta Veltrane/Tom Frost.wav"), one("Zarvo Frosta Veltrane/Fx Laser.wav"),
      one("Zarvo Frosta Veltrane/Ride Ice.wav"), one("Zarvo Frosta Veltrane/Hat Shiver.wav"),
      one("Zarvo Frosta Veltrane/Fx Shimmer.wav"), one("Zarvo Frosta Veltrane/Snare Brittle.wav"),
      one("Zarvo Frosta Veltrane/Perc Tine.wav"), bass808}},
    // 4 FROSTA - Noctavel
    {{one("Zarvo Frosta Noctavel/Kick Night.wav"), one("Zarvo Frosta Noctavel/Kick Velvet.wav"),
      one("Zarvo Frosta Noctavel/Snare Night.wav"), one("Zarvo Frosta Noctavel/Clap Night.wav"),
      one("Zarvo Frosta Noctavel/Hat Night.wav"), one("Zarvo Frosta Noctavel/Shaker Night.wav"),
      one("Zarvo Frosta Noctavel/Perc Lantern.wav"), one("Zarvo Frosta Noctavel/Perc Dewdrop.wav"),
      one("Zarvo Frosta Noctavel/Perc Harp.wav"), one("Zarvo Frosta Noctavel/Perc Clave.wav"),
      one("Zarvo Frosta Noctavel/Conga Low.wav"), one("Zarvo Frosta Noctavel/Hat Whisper.wav"),
      one("Zarvo Frosta Noctavel/Perc Glint.wav"), one("Zarvo Frosta Noctavel/Rim Soft.wav"),
      one("Zarvo Frosta Noctavel/Perc Tock.wav"), bass808}},
    // 5 DRUMFORGE - Wood Room
    {{family("Zarvo Drumforge Wood Room/Kick-Wood-A-01.wav", "Zarvo Drumforge Wood Room/Kick-Felt-A-01.wav"),
      family("Zarvo Drumforge Wood Room/Kick-Room-A-01.wav"),
      family("Zarvo Drumforge Wood Room/Snare-Wood-A-01.wav",
             "Zarvo Drumforge Wood Room/Snare-Wires-A-01.wav"),
      family("Zarvo Drumforge Wood Room/Snare-Room-A-01.wav"), one("Zarvo Drumforge Wood Room/Hat Room.wav"),
      one("Zarvo Drumforge Wood Room/Open Hat Room.wav"), one("Zarvo Drumforge Wood Room/Snare Stick.wav"),
      one("Zarvo Drumforge Wood Room/Hat Foot.wav"), one("Zarvo Drumforge Wood Room/Tom Floor.wav"),
      one("Zarvo Drumforge Wood Room/Tom Rack.wav"), one("Zarvo Drumforge Wood Room/Ride Room.wav"),
      one("Zarvo Drumforge Wood Room/Crash Room.wav"), one("Zarvo Drumforge Wood Room/Tom Mid.wav"),
      one("Zarvo Drumforge Wood Room/Snare Brush.wav"), one("Zarvo Drumforge Wood Room/Tom High.wav"),
      bass808}},
    // 6 DRUMFORGE - Vibe Room
    {{family("Zarvo Drumforge Vibe Room/Kick-Vibe-A-01.wav", "Zarvo Drumforge Vibe Room/Kick-Punch-A-01.wav"),
      family("Zarvo Drumforge Vibe Room/Snare-Vibe-A-01.wav"),
      family("Zarvo Drumforge Vibe Room/Snare-Fat-A-01.wav",
             "Zarvo Drumforge Vibe Room/Snare-Crack-A-01.wav"),
      family("Zarvo Drumforge Vibe Room/Snare-Tight-A-01.wav"), one("Zarvo Drumforge Vibe Room/Hat Vibe.wav"),
      one("Zarvo Drumforge Vibe Room/Open Hat Vibe.wav"),
      one("Zarvo Drumforge Vibe Room/Snare Ghost Vibe.wav"),
      one("Zarvo Drumforge Vibe Room/Hat Vibe Pedal.wav"), one("Zarvo Drumforge Vibe Room/Tom Vibe Low.wav"),
      one("Zarvo Drumforge Vibe Room/Tom Vibe High.wav"), one("Zarvo Drumforge Vibe Room/Ride Vibe.wav"),
      one("Zarvo Drumforge Vibe Room/Crash Vibe.wav"), one("Zarvo Drumforge Vibe Room/Cymbal Splash.wav"),
      one("Zarvo Drumforge Vibe Room/Snare Flam.wav"), one("Zarvo Drumforge Vibe Room/Tom Vibe Floor.wav"),
      bass808}},
    // 7 TRAP - Zarvo 808
    {{one("Zarvo Trap/Kick Punch.wav"), one("Zarvo Trap/Kick Hard.wav"), one("Zarvo Trap/Snare Trap.wav"),
      one("Zarvo Trap/Clap Trap.wav"), one("Zarvo Trap/Hat Trap.wav"), one("Zarvo Trap/Open Hat Trap.wav"),
      one("Zarvo Trap/Snare Snappy.wav"), one("Zarvo Trap/Hat Roll.wav"), one("Zarvo Trap/Tom Trap.wav"),
      one("Zarvo Trap/Fx Riser.wav"), one("Zarvo Trap/Crash Trap.wav"), one("Zarvo Trap/Fx Zap.wav"),
      one("Zarvo Trap/Fx Down Sweep.wav"), one("Zarvo Trap/Hat Needle.wav"),
      one("Zarvo Trap/Perc Triangle.wav"), bass808}},
    // 8 LO-FI - Dusty
    {{one("Zarvo Lo-Fi Dusty/Kick Tape.wav"), one("Zarvo Lo-Fi Dusty/Kick Vinyl.wav"),
      one("Zarvo Lo-Fi Dusty/Snare Tape.wav"), one("Zarvo Lo-Fi Dusty/Rim Tape.wav"),
      one("Zarvo Lo-Fi Dusty/Hat Tape.wav"), one("Zarvo Lo-Fi Dusty/Hat Vinyl.wav"),
      one("Zarvo Lo-Fi Dusty/Snare Vinyl.wav"), one("Zarvo Lo-Fi Dusty/Hat Crunch.wav"),
      one("Zarvo Lo-Fi Dusty/Tom Tape Low.wav"), one("Zarvo Lo-Fi Dusty/Tom Tape Mid.wav"),
      one("Zarvo Lo-Fi Dusty/Ride Tape.wav"), one("Zarvo Lo-Fi Dusty/Tom Tape High.wav"),
      one("Zarvo Lo-Fi Dusty/Conga Dusty.wav"), one("Zarvo Lo-Fi Dusty/Rim Vinyl.wav"),
      one("Zarvo Lo-Fi Dusty/Hat Muted.wav"), bass808}},
    // 9 HOUSE - Zarvo Floor
    {{one("Zarvo House Floor/Kick House.wav"), one("Zarvo House Floor/Kick Club.wav"),
      one("Zarvo House Floor/Snare House.wav"), one("Zarvo House Floor/Clap House.wav"),
      one("Zarvo House Floor/Hat House.wav"), one("Zarvo House Floor/Open Hat House.wav"),
      one("Zarvo House Floor/Hat Shuffle.wav"), one("Zarvo House Floor/Shaker House.wav"),
      one("Zarvo House Floor/Tom House Low.wav"), one("Zarvo House Floor/Tom House High.wav"),
      one("Zarvo House Floor/Ride House.wav"), one("Zarvo House Floor/Crash House.wav"),
      one("Zarvo House Floor/Perc Cowbell.wav"), one("Zarvo House Floor/Snare Disco.wav"),
      one("Zarvo House Floor/Tambourine House.wav"), bass808}},
    // 10 BREAK - Chop
    {{one("Zarvo Break Chop/Kick Chop.wav"), one("Zarvo Break Chop/Kick Break.wav"),
      one("Zarvo Break Chop/Snare Break.wav"), one("Zarvo Break Chop/Rim Break.wav"),
      one("Zarvo Break Chop/Open Hat Break.wav"), one("Zarvo Break Chop/Open Hat Loose.wav"),
      one("Zarvo Break Chop/Snare Ghost.wav"), one("Zarvo Break Chop/Hat Break.wav"),
      one("Zarvo Break Chop/Tom Break Low.wav"), one("Zarvo Break Chop/Tom Break High.wav"),
      one("Zarvo Break Chop/Ride Break.wav"), one("Zarvo Break Chop/Crash Break.wav"),
      one("Zarvo Break Chop/Fx Tape Stop.wav"), one("Zarvo Break Chop/Snare Chop.wav"),
      one("Zarvo Break Chop/Perc Block.wav"), bass808}},
}};

// Must match the position of the Break Chop row in the table above; if rows are inserted before it
// or reordered, this number has to move along, since nothing ties the two together at compile
// time.
constexpr int breakKit = 10;
constexpr const char* breakFile = "Zarvo Break Chop/Break Chop 96.wav";

// The empty braces set every pointer to nullptr and every flag to false, so even its last pad is
// not an 808, unlike pad 16 of a real kit. It lives at namespace scope because it is returned by
// reference.
const Pads noPads{};
} // namespace

// Returns a reference, so a lookup copies no pads. Entries may have a null file even for a valid
// kit: pad 16 does, and is808 tells it apart from an empty pad.
const std::array<FactoryKitPad, factoryKitPadCount>& factoryKitPads(int kit)
{
    // Both ends are tested while the number is still signed; -1 converted to std::size_t would
    // become a huge index. Valid numbers run from 0 to 10, so 11 already gets the empty pads.
    if (kit < 0 || kit >= factoryKitCount)
        return noPads;
    return kits[static_cast<std::size_t>(kit)];
}

// Only one kit has a break, so callers must expect nullptr as the usual answer.
const char* factoryKitBreak(int kit)
{
    // A plain equality test needs no range check: -1 or 99 simply differs from 10 and gives
    // nullptr.
    return kit == breakKit ? breakFile : nullptr;
}

} // namespace zarvo
