/*
 * Renames JACK audio output ports through a short-lived client of its own. libjack is loaded at
 * run time, so without the library or a running server the call just returns 0. Otherwise it lists
 * the outputs, applies the renames padports::renamesFor works out, closes the client and returns
 * how many succeeded.
 */
#include "standalone/JackPortNames.h"
#include "standalone/PadPorts.h"
#include <dlfcn.h>

namespace zarvo
{
namespace
{
// The few libjack entry points used here, with JACK's C signatures; the
// client and port handles stay opaque.
using ClientOpen = void* (*)(const char*, int, int*, ...);
using ClientClose = int (*)(void*);
using GetPorts = const char** (*)(void*, const char*, const char*, unsigned long);
using Free = void (*)(void*);
using PortByName = void* (*)(void*, const char*);
using PortRename = int (*)(void*, void*, const char*);
using PortAlias = int (*)(void*, const char*);

constexpr int noStartServer = 0x01;         // JackNoStartServer
constexpr unsigned long portIsOutput = 0x2; // JackPortIsOutput
constexpr const char* audioType = "32 bit float mono audio";
constexpr const char* clientName = "zarvo-port-names";

// Owns the dlopen handle. Pointers got from find must not be used after it is destroyed, since
// dlclose may unload the code they point to.
struct Library
{
    Library() : handle(dlopen("libjack.so.0", RTLD_LAZY)) {}
    ~Library()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    template <typename Fn>
    Fn find(const char* name) const
    {
        // Null means either no library or no such symbol, so callers need a single test.
        return handle != nullptr ? reinterpret_cast<Fn>(dlsym(handle, name)) : nullptr;
    }
    // A copy would close the same handle twice.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void* handle;
};
} // namespace

int nameJackOutputPorts(const juce::String& clientBase, bool padNames)
{
    // Outlives every call below, including close(client).
    const Library jack;
    const auto open = jack.find<ClientOpen>("jack_client_open");
    const auto close = jack.find<ClientClose>("jack_client_close");
    const auto getPorts = jack.find<GetPorts>("jack_get_ports");
    const auto freePorts = jack.find<Free>("jack_free");
    const auto byName = jack.find<PortByName>("jack_port_by_name");
    const auto rename = jack.find<PortRename>("jack_port_rename");
    const auto setAlias = jack.find<PortAlias>("jack_port_set_alias");
    const auto unsetAlias = jack.find<PortAlias>("jack_port_unset_alias");
    // The two alias functions are left out of this test because they are optional; each is checked
    // where it is used.
    if (open == nullptr || close == nullptr || getPorts == nullptr || freePorts == nullptr ||
        byName == nullptr || rename == nullptr)
        return 0;

    int status = 0;
    void* client = open(clientName, noStartServer, &status);
    if (client == nullptr)
        return 0;

    juce::StringArray outputs;
    if (const char** ports = getPorts(client, nullptr, audioType, portIsOutput))
    {
        for (auto** p = ports; *p != nullptr; ++p)
            outputs.add(juce::CharPointer_UTF8(*p));
        // The names were copied into outputs above, so JACK's array can be released before any
        // renaming starts.
        freePorts(static_cast<void*>(ports));
    }

    int renamed = 0;
    for (const auto& [oldName, newName] : padports::renamesFor(outputs, clientBase, padNames))
    {
        void* port = byName(client, oldName.toRawUTF8());
        // A port that has vanished or refuses its name is skipped, and the rest still get their
        // turn.
        if (port == nullptr || rename(client, port, newName.toRawUTF8()) != 0)
            continue;
        // Alias results do not affect the count. When pad names go off, the alias to remove is
        // rebuilt from the client prefix and the new name: "app:kick" and "out_1" give
        // "app:out_1".
        ++renamed;
        // The JUCE name stays reachable as an alias while the pad name shows.
        if (padNames && setAlias != nullptr)
            setAlias(port, oldName.toRawUTF8());
        else if (!padNames && unsetAlias != nullptr)
            unsetAlias(port, (oldName.upToFirstOccurrenceOf(":", true, false) + newName).toRawUTF8());
    }
    close(client);
    return renamed;
}
} // namespace zarvo
