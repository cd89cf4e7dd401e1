/*
 * Checks a table of OpenGL renderer names against is_software_rasteriser, which tells Mesa's CPU
 * renderers from real GPUs.
 */
#include <gtest/gtest.h>

#include "platform/renderer_choice.h"

using dolvere::platform::is_software_rasteriser;

TEST(RendererChoice, MesaSoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* gl_renderer;
        bool software;
    };
    // LLVMPIPE shows that case is ignored. The Radeon name contains LLVM yet is a GPU, so that
    // word alone must not decide.
    for (const Case& c : {
             Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
             Case{"softpipe", true},
             Case{"Software Rasterizer (swrast)", true},
             Case{"LLVMPIPE", true},
             Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
             Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
             Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
             Case{"", false},  // not an OpenGL renderer: Direct3D, Metal
         }) {
        EXPECT_EQ(is_software_rasteriser(c.gl_renderer), c.software) << c.gl_renderer;
    }
}
