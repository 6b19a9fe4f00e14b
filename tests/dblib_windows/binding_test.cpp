// The library bound the way the editor binds it on Windows: loaded by name,
// each entry point resolved by name into a pointer of the type
// decltype(&::WriteGDBM) taken from the public header. On 32-bit Windows
// that type must carry __stdcall, or every call would unbalance the stack.

#include "zelgdbm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace
{

// The editor's types (editor/datexport/zelgdbmlibrary.h).
using WriteFn = decltype(&::WriteGDBM);
using ListFn = decltype(&::ListGDBM);

static_assert(
    std::is_same_v<WriteFn, int32_t(__stdcall *)(const char *, const char *, const char *)>);
static_assert(std::is_same_v<ListFn, int32_t(__stdcall *)(const char *, char *)>);
#ifndef _WIN64
// On 32-bit Windows the convention is part of the type: a cdecl pointer is another type.
static_assert(
    !std::is_same_v<WriteFn, int32_t(__cdecl *)(const char *, const char *, const char *)>);
static_assert(
    !std::is_convertible_v<int32_t(__cdecl *)(const char *, const char *, const char *), WriteFn>);
#endif

// A stand-in with the library's convention fits the editor's pointer type.
int32_t __stdcall fakeWrite(const char *, const char *, const char *)
{
    return 0;
}
[[maybe_unused]] constexpr WriteFn kFits = &fakeWrite;

template <typename Fn> Fn resolve(HMODULE module, const char *name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

TEST(Binding, CallsThroughTheEditorsTypesKeepTheStackBalanced)
{
    const HMODULE module = LoadLibraryA("zelgdbm.dll");
    ASSERT_TRUE(module) << GetLastError();
    const WriteFn write = resolve<WriteFn>(module, "WriteGDBM");
    const ListFn list = resolve<ListFn>(module, "ListGDBM");
    ASSERT_TRUE(write && list);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "zelgdbm_binding_test.dat";
    std::ofstream(file).flush();
    const std::string path = file.string();
    // Many calls in a row: with a wrong convention each would leave the stack
    // pointer off by the size of the arguments, and the locals would be lost.
    volatile int guard = 0x5A5A5A5A;
    for (int i = 0; i < 2000; ++i) {
        const std::string key = "key" + std::to_string(i % 50);
        ASSERT_EQ(write(path.c_str(), key.c_str(), "value"), ZELGDBM_OK) << i;
    }
    EXPECT_EQ(guard, 0x5A5A5A5A);
    static char out[50 * 8 + 1];
    EXPECT_EQ(list(path.c_str(), out), ZELGDBM_OK);
    EXPECT_EQ(std::count(out, out + sizeof out, '~'), 50);
    std::filesystem::remove(file);
    FreeLibrary(module);
}

} // namespace
