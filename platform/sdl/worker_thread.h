// A thread that runs one function on a stack of the size asked (not the default 8 MiB of address space),
// joined when finished with or destroyed. Where no thread can be made, start says so and nothing runs.
#pragma once
#include <pthread.h>

#include <cstddef>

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

private:
    pthread_t thread_{};
    bool running_ = false;
};
