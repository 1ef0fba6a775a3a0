/*
 * Gives each object a numbered slot in one process-wide table on construction and takes it back in
 * the destructor. Freed slots are reused last in, first out, and a raised generation tells the new
 * occupant from the old. Lookups read a raw pointer and size copied from this table.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

using Entry = ObjectDB::Entry;

struct Table {
    std::vector<Entry> entries{Entry{}};  // slot 0 is never used: it means "empty"
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() { ObjectDB::Register(this, slot_, generation_); }

Object::Object(const Object&) : Object() {}

Object::~Object() { ObjectDB::Unregister(slot_); }

void ObjectDB::Register(Object* object, uint32_t& slot, uint32_t& generation) {
    Table& t = table();
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.entries.size());
        t.entries.push_back(Entry{});
        // push_back may move the array, so the copied pointer must be refreshed here; reusing a
        // freed slot moves nothing.
        entries_ = t.entries.data();
        size_ = t.entries.size();
    }
    t.entries[slot].object = object;
    generation = t.entries[slot].generation;
    ++t.live;
}

void ObjectDB::Unregister(uint32_t slot) {
    Table& t = table();
    if (slot == 0 || slot >= t.entries.size() || !t.entries[slot].object) return;
    // If the object in slot 5 had generation 1, the slot now holds 2, so handle (5, 1) reads
    // empty.
    t.entries[slot].object = nullptr;
    // Skip generation 0 so that a default (empty) handle never matches.
    if (++t.entries[slot].generation == 0) t.entries[slot].generation = 1;
    t.freeSlots.push_back(slot);
    --t.live;
}

size_t ObjectDB::LiveCount() { return table().live; }
size_t ObjectDB::Capacity() { return table().entries.size(); }
Object* ObjectDB::At(size_t slot) { return table().entries[slot].object; }

}  // namespace engine
