/*
 * Checks looking up functions in a shared library at run time: each is resolved by name into a
 * typed pointer, and a failure is kept as a fault text to be read afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/RuntimeLibrary.h"

namespace eng {
namespace {

TEST(RuntimeLibraryTest, AFunctionIsFoundAndAMissingLibraryOrNameIsTheFault) {
    RuntimeLibrary libc("libc.so.6", "cannot load the C library");
    decltype(&std::strlen) length = nullptr;
    libc.Resolve(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    EXPECT_EQ(libc.fault(), "");

    decltype(&std::strlen) missing = nullptr, after = nullptr;
    libc.Resolve(missing, "no_such_function_here");
    libc.Resolve(after, "also_missing");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(libc.fault(), "cannot load the C library: libc.so.6 lacks no_such_function_here") << "the first fault stays";

    RuntimeLibrary absent("libnot-installed-anywhere.so.9", "cannot load the mixer");
    // Resolving from a library that did not load is allowed; the load failure remains the fault.
    absent.Resolve(length, "strlen");
    // Searching back from position 0 tests the start only, leaving the system's own wording after
    // it open.
    EXPECT_EQ(absent.fault().rfind("cannot load the mixer: libnot-installed-anywhere.so.9", 0), 0u) << absent.fault();
}

}  // namespace
}  // namespace eng
