#include "standalone/QuitSignals.h"
#include "support/LoaderWait.h"
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <signal.h>

namespace
{
// Generous: the watcher's timer only has to run once.
constexpr int arrivalTimeoutMs = 10000;

std::atomic<int> outsideHandlerCalls{0};
void outsideHandler(int)
{
    outsideHandlerCalls.fetch_add(1);
}

// Puts a signal's disposition in place for one test and the old one back after it.
class ScopedDisposition
{
public:
    ScopedDisposition(int signalNumberToUse, void (*handler)(int)) : signalNumber(signalNumberToUse)
    {
        struct sigaction action
        {
        };
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, &saved);
    }
    ~ScopedDisposition() { sigaction(signalNumber, &saved, nullptr); }

    static bool isHandledBy(int signalNumber, void (*handler)(int))
    {
        struct sigaction now
        {
        };
        sigaction(signalNumber, nullptr, &now);
        return now.sa_handler == handler;
    }

private:
    int signalNumber;
    struct sigaction saved
    {
    };
};

class QuitSignalsTest : public ::testing::TestWithParam<int>
{
};
} // namespace

// Each quit signal reaches the message thread as exactly one quit request,
// even when it arrives twice before the timer looks.
TEST_P(QuitSignalsTest, SignalBecomesOneQuitRequestOnTheMessageThread)
{
    const int signalNumber = GetParam();
    ScopedDisposition restoreAfterwards(signalNumber, SIG_DFL);
    int requests = 0;
    bool onMessageThread = false;
    zarvo::QuitSignals watcher(
        [&]
        {
            ++requests;
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        });

    ASSERT_EQ(0, std::raise(signalNumber));
    ASSERT_EQ(0, std::raise(signalNumber));
    EXPECT_TRUE(testing_support::pumpUntil([&] { return requests > 0; }, arrivalTimeoutMs));
    EXPECT_FALSE(watcher.poll());
    EXPECT_EQ(1, requests);
    EXPECT_TRUE(onMessageThread);
}

INSTANTIATE_TEST_SUITE_P(SessionSignals, QuitSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(QuitSignals, NothingHappensWithoutASignal)
{
    int requests = 0;
    zarvo::QuitSignals watcher([&] { ++requests; });
    EXPECT_FALSE(watcher.poll());
    zarvo::OfflineHost::pumpMessages(3 * zarvo::QuitSignals::pollMs);
    EXPECT_EQ(0, requests);
}

// The handler in place before comes back when the watcher goes, and a
// signal that arrives after that is not taken for a quit by the next watcher.
TEST(QuitSignals, PreviousHandlerReturnsWhenTheWatcherGoes)
{
    ScopedDisposition outside(SIGTERM, outsideHandler);
    outsideHandlerCalls = 0;
    {
        zarvo::QuitSignals watcher([] {});
        EXPECT_FALSE(ScopedDisposition::isHandledBy(SIGTERM, outsideHandler));
    }
    EXPECT_TRUE(ScopedDisposition::isHandledBy(SIGTERM, outsideHandler));
    ASSERT_EQ(0, std::raise(SIGTERM));
    EXPECT_EQ(1, outsideHandlerCalls.load());

    int requests = 0;
    zarvo::QuitSignals next([&] { ++requests; });
    EXPECT_FALSE(next.poll());
    EXPECT_EQ(0, requests);
}

// Started under nohup, a hang-up must not end the app.
TEST(QuitSignals, IgnoredSignalStaysIgnored)
{
    ScopedDisposition ignored(SIGHUP, SIG_IGN);
    int requests = 0;
    {
        zarvo::QuitSignals watcher([&] { ++requests; });
        EXPECT_TRUE(ScopedDisposition::isHandledBy(SIGHUP, SIG_IGN));
        ASSERT_EQ(0, std::raise(SIGHUP));
        EXPECT_FALSE(watcher.poll());
    }
    EXPECT_EQ(0, requests);
    EXPECT_TRUE(ScopedDisposition::isHandledBy(SIGHUP, SIG_IGN));
}
