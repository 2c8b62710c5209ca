// Fixed-capacity queue between exactly one producer thread and one consumer thread. Neither
// side ever allocates, locks or waits; the producer stages items and makes them visible all at
// once, so the consumer sees either none or all of what was published together.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

template <typename T>
class SpscRing {
public:
    explicit SpscRing(size_t minCapacity) : slots_(RoundUpToPowerOfTwo(minCapacity)), mask_(slots_.size() - 1) {}

    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    size_t capacity() const { return slots_.size(); }

    // Producer: room left for staging, counting what is staged but not yet published.
    size_t FreeSpace() const { return slots_.size() - static_cast<size_t>(staged_ - read_.load(std::memory_order_acquire)); }

    // Producer: adds an item that the consumer cannot see before Publish(). False when full.
    bool Stage(const T& item) {
        if (FreeSpace() == 0) return false;
        slots_[staged_ & mask_] = item;
        ++staged_;
        return true;
    }

    // Producer: makes every staged item visible to the consumer.
    void Publish() { write_.store(staged_, std::memory_order_release); }

    // Consumer: hands every published item to `f` in order; returns how many.
    template <typename F>
    size_t ConsumeAll(F&& f) {
        const uint64_t end = write_.load(std::memory_order_acquire);
        uint64_t at = read_.load(std::memory_order_relaxed);
        const size_t count = static_cast<size_t>(end - at);
        for (; at != end; ++at) f(static_cast<const T&>(slots_[at & mask_]));
        read_.store(end, std::memory_order_release);
        return count;
    }

    // Consumer: the oldest published item, left in place; null when there is none.
    const T* Peek() const {
        const uint64_t at = read_.load(std::memory_order_relaxed);
        if (at == write_.load(std::memory_order_acquire)) return nullptr;
        return &slots_[at & mask_];
    }
    // Consumer: lets go of the item Peek() returned; its slot may be reused from now on.
    void Pop() { read_.store(read_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

private:
    static size_t RoundUpToPowerOfTwo(size_t n) {
        size_t p = 1;
        while (p < n) p <<= 1;
        return p;
    }

    std::vector<T> slots_;
    size_t mask_;
    uint64_t staged_ = 0;  // producer only
    alignas(64) std::atomic<uint64_t> write_{0};
    alignas(64) std::atomic<uint64_t> read_{0};
};

}  // namespace Engine
