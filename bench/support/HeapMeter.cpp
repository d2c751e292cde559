/*
 * On glibc, replaces malloc, calloc, realloc, free and the aligned allocators for the whole
 * process: each forwards to glibc's internal function and adjusts a shared count of usable bytes
 * in use and its high-water mark, which the HeapMeter functions read and reset. Elsewhere those
 * functions return zero and Available reports false.
 */
#include "HeapMeter.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>

// glibc's own allocator under its internal names: the functions below take
// the place of malloc and its relatives for the whole process and count the
// usable size of every block.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

void added(void* block) {
    if (!block) return;
    // Adds the block's usable size, which can exceed the size asked for; now is the total after
    // the addition, e.g. 100 in use plus a 24-byte block gives 124.
    const std::size_t now =
        g_inUse.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    std::size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once the peak is at least now, even with
    // other threads allocating.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void removed(void* block) {
    if (block) g_inUse.fetch_sub(malloc_usable_size(block));
}
}  // namespace

extern "C" {
void* malloc(size_t size) {
    void* block = __libc_malloc(size);
    added(block);
    return block;
}
void* calloc(size_t count, size_t size) {
    void* block = __libc_calloc(count, size);
    added(block);
    return block;
}
void* realloc(void* block, size_t size) {
    if (!block) return malloc(size);
    // The old size is subtracted before the call because afterwards the block may be gone; if
    // realloc fails for a nonzero size, the old block stays and is counted again.
    removed(block);
    void* moved = __libc_realloc(block, size);
    added(moved ? moved : (size == 0 ? nullptr : block));
    return moved;
}
void free(void* block) {
    removed(block);
    __libc_free(block);
}
void* memalign(size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    added(block);
    return block;
}
void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* block = memalign(alignment, size);
    if (!block) return 12;  // ENOMEM
    *out = block;
    return 0;
}
}

namespace HeapMeter {
bool Available() {
    return true;
}
std::size_t InUse() {
    return g_inUse.load();
}
void ResetPeak() {
    // Restarting from the current total makes Peak minus an earlier InUse the growth of the work
    // measured.
    g_peak.store(g_inUse.load());
}
std::size_t Peak() {
    return g_peak.load();
}
}  // namespace HeapMeter
#else
namespace HeapMeter {
bool Available() {
    return false;
}
std::size_t InUse() {
    return 0;
}
void ResetPeak() {}
std::size_t Peak() {
    return 0;
}
}  // namespace HeapMeter
#endif
