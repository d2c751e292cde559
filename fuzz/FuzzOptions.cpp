// Sanitizer defaults for every fuzz target, so that a long campaign's memory
// stays flat on a shared machine. ASAN_OPTIONS still overrides them.
//
// quarantine_size_mb: AddressSanitizer keeps freed blocks in a quarantine
// (256 MB by default) to catch late uses; while it fills, the process grows
// with every input although nothing leaks.
//
// malloc_context_size: every allocation's call stack is kept for good in the
// sanitizer's stack store. The fast unwinder follows frame pointers, and Qt's
// libraries are built without them, so past the first frame the "stacks" it
// records hold whatever the registers held, often bytes of the input: nearly
// every input adds new ones (1.27 million stacks, 76 MB, after one million
// inputs of the text helpers; 11 with one frame). One frame keeps the store
// bounded. The fault's own stack in a report is unwound in full regardless;
// to see where a block was allocated and freed, replay the finding with
// ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:malloc_context_size=1";
}
