/*
 * Turns the command line into render options, runs the render and prints a summary. Results and
 * the help text go to stdout; progress, warnings and errors go to stderr, so the two can be
 * redirected apart. The exit code is 0 for success or help, 1 for a failed render and 2 for
 * arguments that could not be used.
 */
#include "processor/host/RenderJob.h"
#include <cmath>
#include <cstdio>
#include <juce_events/juce_events.h>
#include <unistd.h>

// zarvo-render: the processor without a display or a sound card.
int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    const auto parsed = zarvo::parseRenderArgs(args);
    // Help is looked at before the options, so asking for it succeeds even when there are none to
    // run with.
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

    // Created only once there is something to render, and kept alive until main returns.
    juce::ScopedJuceInitialiser_GUI juce;
    // The progress line rewrites itself, so it only goes to a terminal.
    const bool terminal = isatty(fileno(stderr)) != 0;
    // -1 means no progress has been shown, so 0% still counts as a change and gets printed.
    int shownPercent = -1;
    const auto report = zarvo::runRender(*parsed.options,
                                         [&](double fraction)
                                         {
                                             const int percent = static_cast<int>(fraction * 100.0);
                                             // The fraction is cut to a whole percent, so 0.421
                                             // and 0.429 both give 42 and the second prints
                                             // nothing.
                                             if (!terminal || percent == shownPercent)
                                                 return;
                                             std::fprintf(stderr, "\rrendering %3d%%", percent);
                                             std::fflush(stderr);
                                             shownPercent = percent;
                                         });
    // Ends the progress line, if one was begun, so later messages start on a fresh line; 100% is
    // claimed only on success.
    if (shownPercent >= 0)
        std::fputs(report.ok ? "\rrendering 100%\n" : "\n", stderr);
    // Warnings are printed whether or not the render succeeded and do not affect the exit code.
    for (const auto& warning : report.warnings)
        std::fprintf(stderr, "zarvo-render: warning: %s\n", warning.toRawUTF8());

    if (!report.ok)
    {
        std::fprintf(stderr, "zarvo-render: %s\n", report.error.toRawUTF8());
        return 1;
    }

    // Silence has no finite logarithm, so it is shown as -200; 0.5 gives about -6.0.
    const auto dbfs = [](float x) { return x > 0.0f ? 20.0 * std::log10(x) : -200.0; };
    std::printf("wrote %s: %.2f s, %d pads loaded\n", parsed.options->output.getFullPathName().toRawUTF8(),
                report.seconds, report.padsLoaded);
    std::printf("peak %.4f (%.1f dBFS), rms %.4f (%.1f dBFS), block processing %.1fx realtime\n", report.peak,
                dbfs(report.peak), report.rms, dbfs(report.rms), report.realtimeFactor);
    if (!report.stems.isEmpty())
        std::printf("stems in %s: %s\n", parsed.options->stemsFolder.getFullPathName().toRawUTF8(),
                    report.stems.joinIntoString(", ").toRawUTF8());
    return 0;
}
