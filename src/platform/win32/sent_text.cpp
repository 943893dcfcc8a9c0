/*
 * Notes when an over-long text has arrived and, at a later call, offers its stack pages back to
 * the system. LongTextCame raises one flag; GiveTheStackBack lowers it and walks down the stack.
 * The flag is neither atomic nor per thread, so both belong on one thread.
 */
#include "platform/win32/sent_text.h"

#include <cstdint>
#include <cwchar>

#include "vcl/design.h"

namespace vcl::win32 {

namespace {

bool longTextCame = false;

// Left alone below the caller's frame: what the calls it makes next will use.
constexpr uintptr_t kKeptBelow = 64 * 1024;

}  // namespace

bool LongTextCame(LPARAM text) {
  const bool longer = text != 0 && wcsnlen(reinterpret_cast<const wchar_t*>(text),
                                           size_t(kMostFieldChars) + 1) > size_t(kMostFieldChars);
  // A short text after a long one leaves the flag up.
  longTextCame = longTextCame || longer;
  return longer;
}

void GiveTheStackBack() {
  if (!longTextCame) return;
  longTextCame = false;
  volatile char here = 0;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const uintptr_t page = system.dwPageSize != 0 ? system.dwPageSize : 4096;
  const uintptr_t frame = reinterpret_cast<uintptr_t>(&here);
  if (frame < kKeptBelow + page) return;
  // Rounded down to a page: with 4096-byte pages, a frame at 0x5FF800 gives 0x5EF000.
  uintptr_t end = (frame - kKeptBelow) & ~(page - 1);
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(reinterpret_cast<void*>(end), &region, sizeof region) == 0) return;
  const auto bottom = reinterpret_cast<uintptr_t>(region.AllocationBase);
  // The stack's regions from there down: the committed, writable ones, never a guard page.
  while (end > bottom &&
         VirtualQuery(reinterpret_cast<void*>(end - 1), &region, sizeof region) != 0 &&
         reinterpret_cast<uintptr_t>(region.AllocationBase) == bottom) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(region.BaseAddress);
    if (region.State == MEM_COMMIT && (region.Protect & PAGE_GUARD) == 0 &&
        (region.Protect & PAGE_READWRITE) != 0) {
      // MEM_RESET gives up the contents but leaves the pages committed for later calls.
      VirtualAlloc(reinterpret_cast<void*>(start), end - start, MEM_RESET, PAGE_READWRITE);
    }
    end = start;
  }
}

}  // namespace vcl::win32
