// The generic build's kernel width: its AVX2 kernels run exactly when the processor has AVX2 and
// ZEFRIM_GN_SSE2_ONLY is unset (or 0). ctest runs every zefrim test in both ways, so on a
// processor with AVX2 each agreement test sees both widths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "wide_kernels.h"

namespace {

TEST(GenericWidth, AvxKernelsRunWhenTheProcessorHasThemAndTheSwitchIsOff)
{
    const char* sse2Only = std::getenv("ZEFRIM_GN_SSE2_ONLY");
    const bool held = sse2Only != nullptr && std::string(sse2Only) != "" && std::string(sse2Only) != "0";
    __builtin_cpu_init();
    EXPECT_EQ(wideKernels_gn(), !held && __builtin_cpu_supports("avx2"));
}

} // namespace
