// Included by exactly one source file of a program: replaces the process's allocator with a
// counting one over glibc's own (glibc supports replacing malloc this way).
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#if __has_include(<LinearMath/btAlignedAllocator.h>)
#include <LinearMath/btAlignedAllocator.h>
#define QUILLMOOR_COUNT_BULLET 1
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLMOOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLMOOR_SANITIZED 1
#endif
#endif

#ifndef QUILLMOOR_SANITIZED
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}
#endif

namespace alloc_count {
namespace {
std::atomic<size_t> g_allocations{0};
std::atomic<size_t> g_bullet{0};
std::atomic<size_t> g_driver{0};

bool IsDriverLibrary(const char* path) {
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  static const char* const kPrefixes[] = {"libGL",    "libEGL",      "libgallium", "libLLVM",
                                          "libglapi", "libgbm",      "libdrm",     "libxcb",
                                          "libX11",   "libxshmfence"};
  if (std::strstr(path, "/dri/")) return true;
  for (const char* p : kPrefixes)
    if (std::strncmp(name, p, std::strlen(p)) == 0) return true;
  return false;
}

// Which side a call site is on, remembered per return address: dladdr is not cheap, and the
// same few sites allocate again and again. A slot holds the address with the verdict in bit 0
// of a second word written first; a torn read only costs another dladdr.
struct Site {
  std::atomic<uintptr_t> address{0};
  std::atomic<uint8_t> driver{0};
};
Site g_sites[4096];

bool FromDriver(void* caller) {
  auto a = reinterpret_cast<uintptr_t>(caller);
  Site& s = g_sites[(a >> 2) % 4096];
  uint8_t verdict = s.driver.load(std::memory_order_acquire);
  if (s.address.load(std::memory_order_acquire) == a &&
      s.driver.load(std::memory_order_acquire) == verdict)
    return verdict != 0;
  Dl_info info;
  bool driver = dladdr(caller, &info) != 0 && info.dli_fname && IsDriverLibrary(info.dli_fname);
  s.address.store(0, std::memory_order_release);
  s.driver.store(driver ? 1 : 0, std::memory_order_release);
  s.address.store(a, std::memory_order_release);
  return driver;
}

inline void Count(void* caller) {
  if (FromDriver(caller))
    g_driver.fetch_add(1, std::memory_order_relaxed);
  else
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace
size_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
size_t BulletAllocations() {
  return g_bullet.load(std::memory_order_relaxed);
}
size_t DriverAllocations() {
  return g_driver.load(std::memory_order_relaxed);
}
#ifdef QUILLMOOR_SANITIZED
bool allocatorCounted() {
  return false;
}
#else
bool allocatorCounted() {
  return true;
}
#endif
}  // namespace alloc_count

#ifndef QUILLMOOR_SANITIZED
extern "C" {
void* malloc(size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  alloc_count::Count(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr && size != 0) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) {
  __libc_free(p);
}
}

// Charged to whoever called new, not to new itself.
void* operator new(std::size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#else
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  alloc_count::Count(__builtin_return_address(0));
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
#endif
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

#ifdef QUILLMOOR_COUNT_BULLET
// Bullet's aligned arrays, pools and shapes, counted apart too (they go to glibc directly, so
// malloc does not count them twice).
namespace alloc_count {
namespace {
void* BulletAlloc(size_t size) {
  g_bullet.fetch_add(1, std::memory_order_relaxed);
  g_allocations.fetch_add(1, std::memory_order_relaxed);
#ifdef QUILLMOOR_SANITIZED
  return std::malloc(size);
#else
  return __libc_malloc(size);
#endif
}
void BulletFree(void* p) {
  std::free(p);
}
[[maybe_unused]] const bool g_bulletInstalled =
    (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
}  // namespace
}  // namespace alloc_count
#endif
