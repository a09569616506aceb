#include "processor/samples/Loader.h"
#include "processor/library/BuiltInLibrary.h"
#include "processor/samples/SampleLoader.h"
#include <juce_events/juce_events.h>

namespace zarvo
{

namespace
{
// juce::Thread's way of saying "no time limit": the thread is never killed.
constexpr int waitForever = -1;
} // namespace

Loader::Loader() : juce::Thread("QX-The Zarvo loader") {}

Loader::~Loader()
{
    // The job in progress stops at its next check; queued ones are dropped unseen.
    stopThread(waitForever);
}

void Loader::add(Job job)
{
    {
        const juce::ScopedLock lock(queueLock);
        queue.push_back(std::move(job));
    }
    notify();
}

bool Loader::takeJob(Job& job)
{
    const juce::ScopedLock lock(queueLock);
    if (queue.empty())
        return false;
    job = std::move(queue.front());
    queue.pop_front();
    return true;
}

void Loader::run()
{
    // The program's own sounds are written once per machine, here rather than
    // on the message thread; jobs queued meanwhile wait their turn.
    const auto closing = [this] { return threadShouldExit(); };
    ensureBuiltInLibrary(closing);
    SampleLoader decoder(closing);
    while (!threadShouldExit())
    {
        Job job;
        if (!takeJob(job))
        {
            // The wake event stays set if add() came in before this wait.
            wait(waitForever);
            continue;
        }

        if (job.stillWanted && !job.stillWanted())
            continue; // superseded while it waited: its requester no longer wants it

        std::shared_ptr<zv::SampleSet> set = decoder.buildSet(job.files);
        if (threadShouldExit())
            break; // possibly cut short, and nobody is waiting for it any more
        juce::MessageManager::callAsync(
            [done = std::move(job.done), set = std::move(set)]
            {
                if (done)
                    done(set);
            });
    }
}

} // namespace zarvo
