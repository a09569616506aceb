#include "processor/state/FactoryPresets.h"

namespace zarvo
{

const std::vector<Preset>& factoryPresets()
{
    static const std::vector<Preset> kits = [] {
        struct Row
        {
            const char* name;
            int genre;
            float variation;
            float tempo;
        };
        static constexpr Row rows[] = {
            {"ZARVO - Boom Bap", 0, 0.25f, 90.0f},      {"DUSKA - Bad Guy", 2, 0.15f, 135.0f},
            {"DUSKA - Bury", 2, 0.3f, 120.0f},          {"FROSTA - Veltrane", 3, 0.3f, 100.0f},
            {"FROSTA - Noctavel", 3, 0.2f, 84.0f},      {"DRUMFORGE - Wood Room", 6, 0.2f, 100.0f},
            {"DRUMFORGE - Vibe Room", 0, 0.2f, 88.0f},  {"TRAP - Zarvo 808", 1, 0.2f, 140.0f},
            {"LO-FI - Dusty", 4, 0.3f, 82.0f},          {"HOUSE - Zarvo Floor", 5, 0.15f, 122.0f},
            {"BREAK - Chop", 0, 0.1f, 96.0f}};

        std::vector<Preset> out;
        for (const auto& r : rows)
        {
            Preset p;
            p.name = r.name;
            p.genre = r.genre;
            p.variation = r.variation;
            p.tempo = r.tempo;
            out.push_back(std::move(p));
        }
        return out;
    }();
    return kits;
}

} // namespace zarvo
