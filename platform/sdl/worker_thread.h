// A thread that runs one function on a stack of the size asked (not the default 8 MiB of address space),
// joined when finished with or destroyed. Where no thread can be made, start says so and nothing runs.
#pragma once
#include <pthread.h>

#include <cstddef>
#include <ctime>

class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread() { join(); }

    bool start(void* (*run)(void*), void* argument, size_t stack_bytes) {
        join();
        pthread_attr_t attr;
        if (pthread_attr_init(&attr) != 0) return false;
        pthread_attr_setstacksize(&attr, stack_bytes);
        running_ = pthread_create(&thread_, &attr, run, argument) == 0;
        pthread_attr_destroy(&attr);
        return running_;
    }
    void join() {
        if (running_) pthread_join(thread_, nullptr);
        running_ = false;
    }
    // True when the thread ended within the time; otherwise it is let go, to end on its own, and whatever
    // it was to give is not waited for.
    bool join_within(int milliseconds) {
        if (!running_) return true;
        running_ = false;
        timespec deadline{};
        clock_gettime(CLOCK_REALTIME, &deadline);
        long nanoseconds = deadline.tv_nsec + long(milliseconds % 1000) * 1000000L;
        deadline.tv_sec += milliseconds / 1000 + nanoseconds / 1000000000L;
        deadline.tv_nsec = nanoseconds % 1000000000L;
        if (pthread_timedjoin_np(thread_, nullptr, &deadline) == 0) return true;
        pthread_detach(thread_);
        return false;
    }

private:
    pthread_t thread_{};
    bool running_ = false;
};
