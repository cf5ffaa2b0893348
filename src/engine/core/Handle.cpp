#include "engine/core/Handle.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

namespace {

struct Slot {
    Handled* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

HandleId HandleTable::add(Handled* object) {
    Table& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void HandleTable::remove(HandleId id) {
    Table& t = table();
    if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    t.freeSlots.push_back(id.index);
    --t.live;
}

Handled* HandleTable::lookup(HandleId id) {
    const Table& t = table();
    if (id.generation == 0 || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t HandleTable::liveCount() {
    return table().live;
}

void throwNullReference(const char* typeName) {
    throw NullReference(std::string("use of an empty or removed reference to ") + typeName);
}

}  // namespace engine
