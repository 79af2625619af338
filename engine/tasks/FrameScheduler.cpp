/*
 * Keeps suspended routines in three lists (update, end of frame, worker) and resumes them on the
 * main thread. Each waiting entry and the WaitLink inside the routine's frame point at each other,
 * and whichever ends first cuts the connection. An ended entry only loses its handle; it stays in
 * its list until Compact runs outside a pass, so loops can go on by index while routines resume,
 * begin new waits or die. Other threads touch only the posted queue, which the update pass empties
 * before it looks at its waits.
 */
#include "engine/tasks/FrameScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/base/Errors.h"
#include "engine/core/Guarded.h"

namespace Engine {
namespace {

// Marks the end of a pass even when something in it throws.
class PassGuard final {
public:
    explicit PassGuard(bool& flag) noexcept : active(flag) { active = true; }
    ~PassGuard() { active = false; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    bool& active;
};

}  // namespace

// --- Section: the awaiter side ---

namespace detail {

// Runs with the entry still set when the routine's frame is destroyed in mid-wait. Blanking the
// handle makes passes skip the entry, which must not be erased here because a pass may be walking
// its list.
WaitLink::~WaitLink() {
    if (entry != nullptr) {
        entry->handle = {};
        entry->link = nullptr;
        entry->condition = nullptr;
    }
}

void WaitLink::Suspend(WaitKind kind, std::coroutine_handle<> handle, PromiseBase* promise, float duration,
                       std::function<bool()> condition) {
    FrameScheduler* scheduler = FrameScheduler::Current();
    // Checked before anything is registered, so a throw here leaves no entry behind.
    if (scheduler == nullptr) throw EngineError("FrameScheduler: no current scheduler to wait on");
    WaitEntry& registered = scheduler->Register(kind, handle, promise, *this);
    registered.duration = duration;
    registered.condition = std::move(condition);
}

void WaitLink::SuspendOnWorker(std::coroutine_handle<> handle, PromiseBase* promise, std::function<void()> work) {
    FrameScheduler* scheduler = FrameScheduler::Current();
    if (scheduler == nullptr) throw EngineError("FrameScheduler: no current scheduler to wait on");
    WaitEntry& registered = scheduler->Register(WaitKind::Worker, handle, promise, *this);
    try {
        scheduler->StartWorker(registered, std::move(work));
    } catch (...) {
        // No thread: the frame is not suspended after all, so it must not stay listed.
        FrameScheduler::Abandon(registered);
        throw;
    }
}

void WaitLink::RethrowIfFailed() {
    // The exchange empties error first, so a stored exception is thrown once only.
    if (error) std::rethrow_exception(std::exchange(error, nullptr));
}

}  // namespace detail

// --- Section: lifetime ---

FrameScheduler::FrameScheduler() : mainThread(std::this_thread::get_id()) {}

FrameScheduler::~FrameScheduler() {
    // Done while this scheduler is still current, so destructors of canceled frames that begin new
    // waits find it, and CancelAll can cancel those too. It also joins the workers, whose threads
    // use this object.
    CancelAll();
    if (Current() == this) SetCurrent(nullptr);
}

FrameScheduler* FrameScheduler::Current() noexcept { return CurrentInstance<FrameScheduler>::CurrentOrNull(); }

void FrameScheduler::SetCurrent(FrameScheduler* scheduler) noexcept {
    CurrentInstance<FrameScheduler>::SetCurrent(scheduler);
}

std::size_t FrameScheduler::WaitingCount() const noexcept {
    std::size_t count = 0;
    for (const EntryList* list : {&updateWaits, &endOfFrameWaits, &workerWaits}) {
        count += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& entry) {
            // Ended entries stay listed until Compact, so the list sizes alone would count too
            // many.
            return static_cast<bool>(entry->handle);
        }));
    }
    return count;
}

detail::WaitEntry& FrameScheduler::Register(detail::WaitKind kind, std::coroutine_handle<> handle,
                                            detail::PromiseBase* promise, detail::WaitLink& link) {
    HT_ASSERT(std::this_thread::get_id() == mainThread, "FrameScheduler: waits begin on the main thread only");
    // Allocated on its own so that its address holds when the list grows; the link and the
    // references held by running passes rely on that.
    auto entry = std::make_unique<detail::WaitEntry>();
    entry->kind = kind;
    entry->handle = handle;
    entry->promise = promise;
    entry->link = &link;
    // The frame stamp lets ResumeUpdateWaits tell waits of the current frame from older ones.
    entry->frame = frame;
    link.entry = entry.get();
    EntryList& list = kind == detail::WaitKind::EndOfFrame ? endOfFrameWaits
                      : kind == detail::WaitKind::Worker   ? workerWaits
                                                           : updateWaits;
    list.push_back(std::move(entry));
    return *list.back();
}

void FrameScheduler::Abandon(detail::WaitEntry& entry) noexcept {
    // Cuts both directions, so a later ~WaitLink does not reach into an entry that Compact may
    // have freed by then.
    if (entry.link != nullptr) entry.link->entry = nullptr;
    entry.link = nullptr;
    entry.handle = {};
    entry.condition = nullptr;
}

void FrameScheduler::Resume(detail::WaitEntry& entry) {
    // Copied out first because Abandon clears the handle. The entry is abandoned before the
    // routine runs, since the routine may at once begin another wait or finish and destroy the
    // frame that holds the link.
    const detail::Continuation continuation{entry.handle, entry.promise};
    Abandon(entry);
    detail::ResumeOrCancel(continuation);
}

void FrameScheduler::Compact(EntryList& list) {
    // Frees entries and shifts indices, so it must not run while a pass is walking the list.
    std::erase_if(list, [](const auto& entry) { return !entry->handle; });
}

// --- Section: the frame ---

void FrameScheduler::ResumeUpdateWaits(float newScaledDelta, float newUnscaledDelta) {
    HT_ASSERT(std::this_thread::get_id() == mainThread, "FrameScheduler: ResumeUpdateWaits called from another thread");
    HT_ASSERT(!inPass, "FrameScheduler: ResumeUpdateWaits called from inside a pass");
    BeginFrame();
    scaledDelta = newScaledDelta;
    unscaledDelta = newUnscaledDelta;
    {
        PassGuard guard(inPass);
        // Worker completions arrive as posted functions, so routines waiting on workers resume
        // here, ahead of the update waits.
        RunPosted();
        // Waits that began in this frame (during it, or while this pass resumes others) sit it out;
        // those begun between frames carry the number of the frame before this one.
        for (std::size_t i = 0; i < updateWaits.size(); ++i) {
            // Refers to the entry itself, not its slot in the list, so it stays valid when a
            // resumed routine adds waits and the list reallocates.
            detail::WaitEntry& entry = *updateWaits[i];
            // For example, a wait stamped 7 is skipped while frame is 7 and first considered when
            // frame is 8.
            if (!entry.handle || entry.frame >= frame) continue;
            bool due = false;
            switch (entry.kind) {
                case detail::WaitKind::NextFrame: due = true; break;
                case detail::WaitKind::ScaledSeconds:
                    // A 0.5 second wait with steps of 0.2 reaches 0.2, 0.4, then 0.6 and is due on
                    // the third pass that counts it. A scaled step of zero adds nothing.
                    entry.elapsed += scaledDelta;
                    due = entry.elapsed >= entry.duration;
                    break;
                case detail::WaitKind::RealSeconds:
                    entry.elapsed += unscaledDelta;
                    due = entry.elapsed >= entry.duration;
                    break;
                case detail::WaitKind::Condition:
                    // A condition may read its owner: never call it once the owner is gone.
                    if (entry.promise->ShouldCancel()) {
                        due = true;
                        break;
                    }
                    try {
                        due = entry.condition();
                    } catch (...) {
                        // Kept in the awaiter, whose await_resume rethrows it inside the routine.
                        // The link is null if the condition ended its own wait before throwing.
                        if (entry.link != nullptr) entry.link->error = std::current_exception();
                        due = true;
                    }
                    break;
                // Register files these two kinds in the other lists.
                case detail::WaitKind::EndOfFrame:
                case detail::WaitKind::Worker: break;
            }
            // The condition may have ended this very wait (a shutdown from inside it).
            if (due && entry.handle) Resume(entry);
        }
    }
    // Only after the guard has closed the pass. Worker waits are compacted here too, as they end
    // in RunPosted above.
    Compact(updateWaits);
    Compact(workerWaits);
}

void FrameScheduler::ResumeEndOfFrame() {
    HT_ASSERT(std::this_thread::get_id() == mainThread, "FrameScheduler: ResumeEndOfFrame called from another thread");
    HT_ASSERT(!inPass, "FrameScheduler: ResumeEndOfFrame called from inside a pass");
    {
        PassGuard guard(inPass);
        // Routines that wait for the end of the frame again from here wait for the next one.
        const std::size_t count = endOfFrameWaits.size();
        for (std::size_t i = 0; i < count && i < endOfFrameWaits.size(); ++i) {
            detail::WaitEntry& entry = *endOfFrameWaits[i];
            if (entry.handle) Resume(entry);
        }
    }
    Compact(endOfFrameWaits);
    inFrame = false;
}

// --- Section: other threads ---

void FrameScheduler::Post(std::function<void()> action) {
    if (!action) return;
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(action));
    // Set under the lock, together with the push, so the flag and the queue agree whenever the
    // lock is free.
    anyPosted.store(true, std::memory_order_release);
}

void FrameScheduler::RunPosted() {
    // Frames with nothing posted skip the lock.
    if (!anyPosted.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(postedMutex);
        // The batch runs after the lock is released, so a posted function can itself call Post.
        // Clearing the flag in the same locked block keeps a Post from slipping in between and
        // being missed.
        batch.swap(posted);
        anyPosted.store(false, std::memory_order_relaxed);
    }
    // Functions posted while these run wait for the next frame.
    for (auto& action : batch) {
        GuardedCall(
            action, [](const std::exception& error) { return error.what(); },
            [] { return "FrameScheduler: a posted function threw an exception that is not a std::exception"; });
    }
}

void FrameScheduler::StartWorker(detail::WaitEntry& entry, std::function<void()> work) {
    // The thread carries this number instead of a reference to the entry, because the wait may be
    // canceled and its entry freed before the work ends.
    const std::uint64_t id = ++nextWorkerId;
    entry.workerId = id;
    std::thread thread([this, id, body = std::move(work)] {
        // The work must not let an exception escape: one leaving a thread's function ends the
        // process through std::terminate.
        body();
        Post([this, id] { FinishWorker(id); });
    });
    workers.push_back({id, std::move(thread)});
}

void FrameScheduler::FinishWorker(std::uint64_t workerId) {
    // The worker has posted its last act: joining it is immediate.
    auto worker =
        std::find_if(workers.begin(), workers.end(), [workerId](const Worker& w) { return w.id == workerId; });
    if (worker != workers.end()) {
        if (worker->thread.joinable()) worker->thread.join();
        workers.erase(worker);
    }
    for (std::size_t i = 0; i < workerWaits.size(); ++i) {
        detail::WaitEntry& entry = *workerWaits[i];
        // If the routine was canceled meanwhile, no entry with a handle matches and the worker is
        // merely joined.
        if (entry.workerId == workerId && entry.handle) {
            Resume(entry);
            // Each worker serves one wait, so the search can stop.
            break;
        }
    }
}

void FrameScheduler::JoinWorkers() {
    // Not under postedMutex: a worker posts its completion before it ends.
    for (Worker& worker : workers) {
        // Blocks until the work has run to its end; nothing here interrupts it.
        if (worker.thread.joinable()) worker.thread.join();
    }
    workers.clear();
}

// --- Section: shutdown ---

void FrameScheduler::CancelAll() {
    // Destroying frames runs destructors that may begin new waits: repeat until nothing waits.
    bool canceledAny = true;
    while (canceledAny) {
        canceledAny = false;
        for (EntryList* list : {&updateWaits, &endOfFrameWaits, &workerWaits}) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                detail::WaitEntry& entry = *(*list)[i];
                if (!entry.handle) continue;
                detail::PromiseBase* promise = entry.promise;
                // Comes before CancelFrame so that ~WaitLink, run as the frame is destroyed, finds
                // no entry, and so that a nested CancelAll skips this wait.
                Abandon(entry);
                promise->CancelFrame(detail::CancelReason::Shutdown, true);
                canceledAny = true;
            }
        }
    }
    // Joined before the queue is cleared, because each worker's last act is to post a completion
    // that must not outlive this shutdown.
    JoinWorkers();
    {
        const std::lock_guard lock(postedMutex);
        posted.clear();
        anyPosted.store(false, std::memory_order_relaxed);
    }
    // When called from inside a pass, the entries are left for that pass, which still holds
    // references to them and compacts later.
    if (!inPass) {
        Compact(updateWaits);
        Compact(endOfFrameWaits);
        Compact(workerWaits);
    }
}

}  // namespace Engine
