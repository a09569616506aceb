#include "processor/host/RenderJob.h"
#include <juce_events/juce_events.h>
#include <cstdio>

// zarvo-render: the processor without a display or a sound card.
int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    const auto parsed = zarvo::parseRenderArgs(args);
    if (parsed.help)
    {
        std::fputs(zarvo::renderUsage().toRawUTF8(), stdout);
        return 0;
    }
    if (!parsed.options)
    {
        std::fprintf(stderr, "zarvo-render: %s\n", parsed.error.toRawUTF8());
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    bool showedProgress = false;
    const auto report = zarvo::runRender(*parsed.options, [&](double fraction) {
        std::fprintf(stderr, "\rrendering %3d%%", static_cast<int>(fraction * 100.0));
        std::fflush(stderr);
        showedProgress = true;
    });
    if (showedProgress)
        std::fputs("\rrendering 100%\n", stderr);

    if (!report.ok)
    {
        std::fprintf(stderr, "zarvo-render: %s\n", report.error.toRawUTF8());
        return 1;
    }

    const auto dbfs = [](float x) { return x > 0.0f ? 20.0 * std::log10(x) : -200.0; };
    std::printf("wrote %s: %.2f s, %d pads loaded\n", parsed.options->output.getFullPathName().toRawUTF8(),
                report.seconds, report.padsLoaded);
    std::printf("peak %.4f (%.1f dBFS), rms %.4f (%.1f dBFS), block processing %.1fx realtime\n", report.peak,
                dbfs(report.peak), report.rms, dbfs(report.rms), report.realtimeFactor);
    return 0;
}
