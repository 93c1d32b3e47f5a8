// Built with ThreadSanitizer, which fails the test on any race. The main thread does to the timer all that the game
// does while the clock thread counts, and the process then exits with that thread still running.

#include <atomic>
#include <cstdio>
#include <thread>

#include "Classes/model/ZqTimer.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/scene/Node.h"

using namespace engine;

int main() {
    Clock::useSteppedTime(1'800'000'000);
    const RefPtr<Node> node = makeRef<Node>();
    int ticks = 0;
    for (int launch = 0; launch < 3; ++launch) {
        MainThread::shutDown();
        MainThread::startUp();
        ZqTimer* timer = ZqTimer::getInstance();
        std::atomic<bool> over = false;
        std::thread time([&over] {
            for (int second = 0; second < 200; ++second) Clock::advance(1);
            over = true;
        });
        for (bool last = false; !last;) {
            last = over;
            ZqTimer::releaseAll();
            timer->startClock();
            timer->setClock(timer->getClock() + 1);
            timer->addPerSecondEvent(node, [&ticks](ZqTimer*) { ++ticks; });
            MainThread::runPosted();
        }
        time.join();
    }
    std::printf("%d ticks\n", ticks);
    return ticks == 600 ? 0 : 1;
}
