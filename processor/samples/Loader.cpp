#include "processor/samples/Loader.h"
#include "processor/samples/SampleLoader.h"
#include "processor/library/BuiltInLibrary.h"
#include <juce_events/juce_events.h>

namespace zarvo
{

Loader::Loader() : juce::Thread("QX-The Zarvo loader") {}

Loader::~Loader()
{
    // A job in progress always finishes; queued ones are dropped unseen.
    stopThread(stopTimeoutMs);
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
    ensureBuiltInLibrary([this] { return threadShouldExit(); });
    SampleLoader decoder;
    while (!threadShouldExit())
    {
        Job job;
        if (!takeJob(job))
        {
            // The wake event stays set if add() came in before this wait.
            wait(-1);
            continue;
        }

        std::shared_ptr<zv::SampleSet> set = decoder.buildSet(job.files);
        juce::MessageManager::callAsync(
            [done = std::move(job.done), set = std::move(set)]
            {
                if (done)
                    done(set);
            });
    }
}

} // namespace zarvo
