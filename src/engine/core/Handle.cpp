/*
 * Hands out the ids by which live objects are found. Adding reuses a freed slot before growing the
 * table, and removing raises the slot's generation, so ids given out for the earlier object stop
 * matching.
 */
#include "engine/core/Handle.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

struct HandleTable::Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

HandleTable::Table& HandleTable::table() {
    // Never destroyed, so objects that outlive the end of main can still leave the table.
    static Table* const instance = new Table;
    return *instance;
}

HandleId HandleTable::add(Handled* object) {
    Table& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
        slots_ = t.slots.data();
        slotCount_ = t.slots.size();
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void HandleTable::remove(HandleId id) {
    Table& t = table();
    // Ignores an id already removed; otherwise its slot would be freed twice and later given to
    // two objects.
    if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    // When the counter wraps round to 0 it skips to 1, since generation 0 marks an empty id.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    t.freeSlots.push_back(id.index);
    --t.live;
}

size_t HandleTable::liveCount() {
    return table().live;
}

void throwNullReference(const char* typeName) {
    throw NullReference(std::string("use of an empty or removed reference to ") + typeName);
}

}  // namespace engine
