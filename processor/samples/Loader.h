#pragma once
#include "processor/samples/Sample.h"
#include <deque>
#include <functional>
#include <juce_core/juce_core.h>
#include <memory>

namespace zarvo
{

// The one background thread that decodes files and builds sample sets.
// Jobs run first in, first out; each finished set is posted to the message
// thread, where its callback decides whether it is still wanted.
class Loader : public juce::Thread
{
public:
    struct Job
    {
        int pad = 0;   // requester: 0..15 a pad, -1 the preview, -2 the break
        int layer = 0; // 0 main sound, 1 second layer
        juce::StringArray files;
        std::function<void(std::shared_ptr<zv::SampleSet>)> done; // message thread
        // Loader thread, just before decoding: false when a newer request has
        // replaced this one, which is then dropped undecoded. Empty: always wanted.
        std::function<bool()> stillWanted;
    };

    Loader();
    // Waits for the thread to finish, however long that takes: decoding notices the request
    // between files and between the blocks of a long file, so it comes quickly, and a thread
    // killed in the middle of a decode would take the whole process down with it.
    ~Loader() override;

    // Any thread: queues a job and wakes the loader.
    void add(Job job);
    void run() override;

private:
    bool takeJob(Job& job);

    juce::CriticalSection queueLock;
    std::deque<Job> queue; // guarded by queueLock
};

} // namespace zarvo
