// Handles as Windows hands them out: a slot, the kind of object and the slot's generation packed into
// 32 bits, so a handle of another kind, or of an object since destroyed, finds nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Never 0, so no handle falls among the small values calls take in a handle's place (COLOR_x + 1
// brushes, HWND_BOTTOM, integer resource names).
enum class HandleKind : uint32_t { window = 1, gdi_object = 2, icon = 3 };

template <class T>
class HandleTable {
public:
    explicit HandleTable(HandleKind kind) : kind_(kind) {}

    // 0 once every slot is used up, as creation fails at Windows' per-process quota.
    uintptr_t insert(std::unique_ptr<T> object) {
        uint32_t slot = 0;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else if (slots_.size() < slot_count) {
            slot = uint32_t(slots_.size());
            slots_.emplace_back();
        } else {
            return 0;
        }
        slots_[slot].object = std::move(object);
        ++live_;
        return encode(slot, slots_[slot].generation);
    }

    T* find(uintptr_t handle) const {
        const Slot* s = slot_of(handle);
        return s ? s->object.get() : nullptr;
    }

    void erase(uintptr_t handle) {
        const Slot* found = slot_of(handle);
        if (!found) return;
        Slot* s = &slots_[size_t(found - slots_.data())];
        // Taken out before it is destroyed, so a destructor that looks the handle up finds nothing.
        std::unique_ptr<T> object = std::move(s->object);
        --live_;
        uint32_t slot = uint32_t(s - slots_.data());
        // A slot whose generation would wrap is retired, so no stale handle ever comes back to life.
        if (s->generation == generation_mask) return;
        ++s->generation;
        free_.push_back(slot);
    }

    size_t size() const { return live_; }

    template <class F>
    void for_each(F visit) const {
        for (const Slot& s : slots_)
            if (s.object) visit(*s.object);
    }

private:
    static constexpr uint32_t slot_bits = 16, kind_bits = 2, generation_bits = 12;
    static constexpr uint32_t slot_count = 1u << slot_bits;
    static constexpr uint32_t generation_mask = (1u << generation_bits) - 1;
    static constexpr uint32_t slot_shift = 2;  // handles are multiples of 4, as Windows' are
    static constexpr uint32_t kind_shift = slot_shift + slot_bits;
    static constexpr uint32_t generation_shift = kind_shift + kind_bits;
    static_assert(generation_shift + generation_bits == 32);

    struct Slot {
        std::unique_ptr<T> object;
        uint32_t generation = 0;
    };

    uintptr_t encode(uint32_t slot, uint32_t generation) const {
        return uintptr_t(generation << generation_shift | uint32_t(kind_) << kind_shift | slot << slot_shift);
    }

    const Slot* slot_of(uintptr_t handle) const {
        if (handle > UINT32_MAX) return nullptr;
        uint32_t value = uint32_t(handle);
        uint32_t slot = (value >> slot_shift) & (slot_count - 1);
        if (slot >= slots_.size() || encode(slot, value >> generation_shift) != value) return nullptr;
        const Slot& s = slots_[slot];
        return s.object && s.generation == value >> generation_shift ? &s : nullptr;
    }

    HandleKind kind_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};
