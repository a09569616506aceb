#pragma once

#include <array>

namespace zarvo
{

// Number of factory kits, and of pads in each.
constexpr int factoryKitCount = 11;
constexpr int factoryKitPadCount = 16;

// The files of one factory kit pad, relative to the library folder; nullptr for none. A family
// pad names one member of a Drumforge family (its siblings are found beside it); a second layer
// is always a family member.
struct FactoryKitPad
{
    const char* file;
    bool family;
    bool is808;
    const char* layer2;
};

// The 16 pads of a factory kit (0..10); an index outside the table gives pads with no files.
const std::array<FactoryKitPad, factoryKitPadCount>& factoryKitPads(int kit);

// The break file of a factory kit, or nullptr when it has none.
const char* factoryKitBreak(int kit);

} // namespace zarvo
