#pragma once

// Stands in for the engine's main-thread queue in the tests that send mail: worker threads post, the
// test's own thread runs what was posted. Posts that arrive after the queue is gone are dropped harmlessly.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace TestSupport {

class MainThreadQueue final {
public:
    using Post = std::function<void(std::function<void()>)>;

    [[nodiscard]] Post Poster() const {
        return [inner = inner](std::function<void()> work) {
            {
                std::lock_guard lock(inner->mutex);
                inner->pending.push_back(std::move(work));
            }
            inner->posted.notify_all();
        };
    }

    // Runs posted work on the calling thread until `done()` holds or `limit` has passed; returns done().
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(15000)) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(inner->mutex);
            if (!inner->posted.wait_until(lock, deadline, [this] { return !inner->pending.empty(); })) {
                return done();
            }
            std::function<void()> work = std::move(inner->pending.front());
            inner->pending.pop_front();
            lock.unlock();
            work();
        }
        return true;
    }

    // How many posted functions wait to run.
    [[nodiscard]] std::size_t Pending() const {
        std::lock_guard lock(inner->mutex);
        return inner->pending.size();
    }

private:
    struct Inner {
        std::mutex mutex;
        std::condition_variable posted;
        std::deque<std::function<void()>> pending;
    };
    std::shared_ptr<Inner> inner = std::make_shared<Inner>();
};

}  // namespace TestSupport
