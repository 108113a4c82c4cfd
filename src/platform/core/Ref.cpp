/*
 * Maps each live Referable to a numbered slot, so that a RefBase can tell a living target from a
 * destroyed one by comparing generations. Constructing a Referable claims a slot, reusing freed
 * ones first; destroying it bumps the slot's generation and frees the slot. While a CloneScope is
 * active, refs that come to life register with it, and Finish then points those whose target was
 * copied at the copy.
 */
#include "platform/core/Ref.hpp"

#include "platform/core/Assert.hpp"
#include "platform/core/CloneScope.hpp"

#include <vector>

namespace platform {
namespace {
struct Slot {
    Referable* target = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never handed out, so a Ref of zeros is empty. Never freed: Refs held in static
// storage may be destroyed after everything else.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> free;
};
SlotTable& Table() {
    static auto* table = new SlotTable;
    return *table;
}

CloneScope* activeScope = nullptr;
} // namespace

Referable::Referable() {
    SlotTable& table = Table();
    if (table.free.empty()) {
        _slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    } else {
        _slot = table.free.back();
        table.free.pop_back();
    }
    Slot& slot = table.slots[_slot];
    slot.target = this;
    _generation = slot.generation;
}

Referable::Referable(const Referable&) : Referable() {}

Referable::~Referable() {
    SlotTable& table = Table();
    Slot& slot = table.slots[_slot];
    slot.target = nullptr;
    // Generation 0 is reserved for empty Refs, so skip it when the counter wraps.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    table.free.push_back(_slot);
}

RefBase::RefBase(const Referable* target) noexcept {
    if (target != nullptr) {
        _slot = target->_slot;
        _generation = target->_generation;
    }
    Track();
}

Referable* RefBase::Resolve() const noexcept {
    if (_slot == 0) {
        return nullptr;
    }
    const Slot& slot = Table().slots[_slot];
    // A ref holding slot 3, generation 1 resolves to null once slot 3 has moved to generation 2,
    // even if a new object lives there by then.
    return slot.generation == _generation ? slot.target : nullptr;
}

void RefBase::Track() noexcept {
    if (activeScope != nullptr) {
        activeScope->_refs.insert(this);
    }
}

void RefBase::Untrack() noexcept {
    if (activeScope != nullptr) {
        activeScope->_refs.erase(this);
    }
}

void RefBase::Retarget(const Referable* target) noexcept {
    _slot = target->_slot;
    _generation = target->_generation;
}

CloneScope::CloneScope() {
    PLATFORM_ASSERT(activeScope == nullptr, "template copies cannot nest");
    activeScope = this;
}

CloneScope::~CloneScope() {
    activeScope = nullptr;
}

void CloneScope::Finish() {
    activeScope = nullptr;
    for (RefBase* ref : _refs) {
        // Refs whose target was not mapped, such as an object outside the copied tree, keep that
        // target.
        const auto copy = _copies.find(ref->Resolve());
        if (copy != _copies.end()) {
            ref->Retarget(copy->second);
        }
    }
    _refs.clear();
}

} // namespace platform
