#include "platform/core/Worker.h"

namespace engine {

void Worker::push(Job job) {
    if (!thread_.joinable()) {
        thread_ = std::jthread([this](const std::stop_token& stop) {
            nameThisThread(name_);
            run(stop);
        });
        MainThread::atShutdown([this] {
            thread_ = {};
            queue_.clear();
        });
    }
    const std::lock_guard lock(mutex_);
    queue_.push_back({{}, std::move(job)});
    wake_.notify_one();
}

void Worker::run(const std::stop_token& stop) {
    while (true) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, stop, [this] { return !queue_.empty(); });
        if (stop.stop_requested()) return;
        const Entry entry = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        entry.job(stop);
    }
}

}  // namespace engine
