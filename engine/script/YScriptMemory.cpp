/*
 * Meters the heap use of a script run by swapping the engine library's imported malloc, calloc,
 * realloc and free for counting versions. Install patches the import slots; BeginRun zeroes the
 * counters and turns counting on, and EndRun turns it off and returns the net bytes. In between,
 * Admit decides on requests for more memory, and Count books what the allocator really gave. The
 * counters are process-wide, so overlapping runs would share one total.
 */
#include "engine/script/internal/YScriptMemory.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::atomic<bool> counting{false};
std::atomic<bool> refused{false};
std::atomic<bool> overBudget{false};
// Net bytes since BeginRun. It can fall below zero, as a run may free blocks that were allocated
// before it.
std::atomic<int64_t> runBytes{0};
std::atomic<void (*)()> onOverBudget{nullptr};

// PatchSlot overwrites these with the pointer it finds in the slot, and the counted versions call
// through them.
void* (*realMalloc)(size_t) = std::malloc;
void* (*realCalloc)(size_t, size_t) = std::calloc;
void* (*realRealloc)(void*, size_t) = std::realloc;
void (*realFree)(void*) = std::free;

// Whether a run may take `bytes` more. Past the budget the run is asked to
// stop, and is still given what fits the engine's reserve: the engine ends
// the program when some of its own buffers cannot grow.
bool Admit(size_t bytes) {
  if (!counting.load(std::memory_order_relaxed)) return true;
  const int64_t after = runBytes.load(std::memory_order_relaxed) + static_cast<int64_t>(bytes);
  if (after <= YScriptMemory::kRunBudget) return true;
  // Requests under kLargeBytes may also use kSmallSlack, so small ones can still pass when large
  // ones are already refused.
  const int64_t limit = YScriptMemory::kRunBudget + YScriptMemory::kEngineReserve +
                        (bytes < YScriptMemory::kLargeBytes ? YScriptMemory::kSmallSlack : 0);
  if (bytes > static_cast<size_t>(INT64_MAX / 2) || after > limit) {
    refused.store(true, std::memory_order_relaxed);
    return false;
  }
  // The exchange lets a single thread see false, so the callback fires once per run, on the first
  // request admitted past the budget.
  if (!overBudget.exchange(true, std::memory_order_relaxed)) {
    if (void (*stop)() = onOverBudget.load(std::memory_order_relaxed)) stop();
  }
  return true;
}

void Count(int64_t bytes) {
  if (counting.load(std::memory_order_relaxed)) {
    runBytes.fetch_add(bytes, std::memory_order_relaxed);
  }
}

// The usable size can exceed the size asked for. Booking it on both sides makes a free subtract
// what the allocation added.
int64_t SizeOf(void* p) { return p ? static_cast<int64_t>(malloc_usable_size(p)) : 0; }

void* CountedMalloc(size_t bytes) {
  if (!Admit(bytes)) return nullptr;
  void* p = realMalloc(bytes);
  Count(SizeOf(p));
  return p;
}

void* CountedCalloc(size_t count, size_t size) {
  // Without this check the product passed to Admit could wrap to a small number.
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  if (!Admit(count * size)) return nullptr;
  void* p = realCalloc(count, size);
  Count(SizeOf(p));
  return p;
}

void* CountedRealloc(void* old, size_t bytes) {
  const int64_t before = SizeOf(old);
  // Only growth needs admission: taking a block of 104 usable bytes to 150 asks Admit for 46, and
  // shrinking asks for nothing.
  if (static_cast<int64_t>(bytes) > before && !Admit(bytes - before)) return nullptr;
  void* p = realRealloc(old, bytes);
  // A failed realloc leaves the old block in place, so the total must not change.
  if (p) Count(SizeOf(p) - before);
  return p;
}

void CountedFree(void* p) {
  // The size has to be read while the block is still allocated.
  Count(-SizeOf(p));
  realFree(p);
}

struct Hook {
  const char* name;
  void* counted;
  void** real;
};

const Hook kHooks[] = {
    {"malloc", reinterpret_cast<void*>(CountedMalloc), reinterpret_cast<void**>(&realMalloc)},
    {"calloc", reinterpret_cast<void*>(CountedCalloc), reinterpret_cast<void**>(&realCalloc)},
    {"realloc", reinterpret_cast<void*>(CountedRealloc), reinterpret_cast<void**>(&realRealloc)},
    {"free", reinterpret_cast<void*>(CountedFree), reinterpret_cast<void**>(&realFree)},
};

// Tells whether a relocation fills a slot with the address of an imported symbol. On other
// processors nothing matches, so no slot is patched and Install returns false.
bool IsImportSlot(uint32_t type) {
#if defined(__x86_64__)
  return type == R_X86_64_GLOB_DAT || type == R_X86_64_JUMP_SLOT;
#elif defined(__aarch64__)
  return type == R_AARCH64_GLOB_DAT || type == R_AARCH64_JUMP_SLOT;
#else
  return false;
#endif
}

struct Library {
  ElfW(Addr) base = 0;
  const ElfW(Sym)* symbols = nullptr;
  const char* names = nullptr;
  // Index 0 is the DT_RELA table and index 1 the DT_JMPREL one; sizes are in bytes, not entries.
  const ElfW(Rela)* tables[2] = {nullptr, nullptr};
  size_t sizes[2] = {0, 0};
  // The part that the loader makes read-only once it has bound the imports.
  ElfW(Addr) relroStart = 0;
  ElfW(Addr) relroEnd = 0;
  int patched = 0;
};

// Addresses in the dynamic section are absolute once the loader has
// relocated them, offsets where it leaves the section read-only.
template <class T>
const T* At(ElfW(Addr) base, ElfW(Addr) value) {
  // With base 0x7000, the offset 0x200 becomes 0x7200, while an absolute 0x7200 is kept.
  return reinterpret_cast<const T*>(value < base ? base + value : value);
}

void PatchSlot(Library& library, void** slot, const Hook& hook) {
  const ElfW(Addr) address = reinterpret_cast<ElfW(Addr)>(slot);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // mprotect needs a page-aligned address: with 4096-byte pages, a slot at 0x5a18 gives 0x5000.
  void* page = reinterpret_cast<void*>(address & ~static_cast<ElfW(Addr)>(pageSize - 1));
  const bool readOnly = address >= library.relroStart && address < library.relroEnd;
  if (readOnly && mprotect(page, pageSize, PROT_READ | PROT_WRITE) != 0) return;
  // Saving the counted version as the real one would make it call itself without end.
  if (*slot != hook.counted) {
    *hook.real = *slot;
    *slot = hook.counted;
  }
  if (readOnly) mprotect(page, pageSize, PROT_READ);
  ++library.patched;
}

// Callback of dl_iterate_phdr: 0 moves on to the next loaded object and 1 ends the walk, so only
// the first library with a matching path is patched.
int PatchEngineLibrary(dl_phdr_info* info, size_t, void* data) {
  if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libmozjs-")) return 0;
  Library& library = *static_cast<Library*>(data);
  library.base = info->dlpi_addr;
  const ElfW(Dyn)* dynamic = nullptr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type == PT_DYNAMIC) {
      dynamic = reinterpret_cast<const ElfW(Dyn)*>(library.base + header.p_vaddr);
    } else if (header.p_type == PT_GNU_RELRO) {
      library.relroStart = library.base + header.p_vaddr;
      library.relroEnd = library.relroStart + header.p_memsz;
    }
  }
  // The entries may come in any order, so the tables are gathered here and walked afterwards.
  for (const ElfW(Dyn)* d = dynamic; d && d->d_tag != DT_NULL; ++d) {
    switch (d->d_tag) {
      case DT_SYMTAB: library.symbols = At<ElfW(Sym)>(library.base, d->d_un.d_ptr); break;
      case DT_STRTAB: library.names = At<char>(library.base, d->d_un.d_ptr); break;
      case DT_RELA: library.tables[0] = At<ElfW(Rela)>(library.base, d->d_un.d_ptr); break;
      case DT_RELASZ: library.sizes[0] = d->d_un.d_val; break;
      case DT_JMPREL: library.tables[1] = At<ElfW(Rela)>(library.base, d->d_un.d_ptr); break;
      case DT_PLTRELSZ: library.sizes[1] = d->d_un.d_val; break;
    }
  }
  if (!library.symbols || !library.names) return 1;
  for (int t = 0; t < 2; ++t) {
    const size_t count = library.tables[t] ? library.sizes[t] / sizeof(ElfW(Rela)) : 0;
    for (size_t i = 0; i < count; ++i) {
      const ElfW(Rela)& rela = library.tables[t][i];
      if (!IsImportSlot(ELF64_R_TYPE(rela.r_info))) continue;
      const char* name = library.names + library.symbols[ELF64_R_SYM(rela.r_info)].st_name;
      for (const Hook& hook : kHooks) {
        if (std::strcmp(name, hook.name) == 0) {
          PatchSlot(library, reinterpret_cast<void**>(library.base + rela.r_offset), hook);
        }
      }
    }
  }
  return 1;
}

}  // namespace

bool YScriptMemory::Install(void (*stopRun)()) {
  onOverBudget.store(stopRun, std::memory_order_relaxed);
  static std::once_flag once;
  static bool installed = false;
  // The scan happens once, so the engine library must be loaded by the first call. Later calls
  // replace the callback and return the first result.
  std::call_once(once, [] {
    Library library;
    dl_iterate_phdr(PatchEngineLibrary, &library);
    installed = library.patched > 0;
  });
  return installed;
}

void YScriptMemory::BeginRun() {
  // The counters are reset before counting is turned on, so that the new run starts from zero.
  runBytes.store(0, std::memory_order_relaxed);
  refused.store(false, std::memory_order_relaxed);
  overBudget.store(false, std::memory_order_relaxed);
  counting.store(true, std::memory_order_release);
}

int64_t YScriptMemory::EndRun() {
  counting.store(false, std::memory_order_release);
  return runBytes.load(std::memory_order_relaxed);
}

bool YScriptMemory::Refused() { return refused.load(std::memory_order_relaxed); }

bool YScriptMemory::OverBudget() { return overBudget.load(std::memory_order_relaxed); }
