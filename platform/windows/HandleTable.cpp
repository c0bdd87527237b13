/*
 * Keeps one process-wide map from handle values to shared objects, with each access under the
 * table's mutex. Lookups return a shared reference, so an object found by one thread stays alive
 * even if another removes its handle meanwhile.
 */
#include <platform/windows/HandleTable.h>

#include <map>
#include <mutex>

namespace {
struct Table {
    std::mutex mutex;
    std::map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    uintptr_t lastValue = 0;
};

Table& GetTable() {
    static Table* table = new Table; // never destroyed: detached threads may close handles during exit
    return *table;
}
} // namespace

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object) {
    if (!object)
        return nullptr;
    Table& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Values run 4, 8, 12 and so on. A removed value is not handed out again for the next object,
    // and 0 stays free to mean no handle.
    table.lastValue += 4;
    table.objects[table.lastValue] = std::move(object);
    return reinterpret_cast<HANDLE>(table.lastValue);
}

std::shared_ptr<KernelObject> HandleTable::Find(HANDLE handle) {
    Table& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == table.objects.end() ? nullptr : it->second;
}

std::shared_ptr<KernelObject> HandleTable::Remove(HANDLE handle) {
    Table& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.objects.end())
        return nullptr;
    // The reference is carried out to the caller, so erasing the entry does not destroy the object
    // under the lock.
    std::shared_ptr<KernelObject> object = std::move(it->second);
    table.objects.erase(it);
    return object;
}
