/*
 * Creates ARGB32 cairo surfaces for layers. On Linux, large ones get their own memory, aligned to
 * 2 MiB so that the kernel can back it with huge pages; small ones, failed mappings and other
 * platforms use cairo's own allocation. The surface owns the mapping: unmap() is attached to it as
 * user data and runs when cairo destroys it.
 */
#include "ui/layer_surface.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace dolvere::ui {

#if defined(__linux__) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

struct Mapping {
    void* start;
    std::size_t bytes;
};

// Only its address matters, as the key of the user data.
cairo_user_data_key_t mapping_key;

void unmap(void* data) {
    auto* mapping = static_cast<Mapping*>(data);
    munmap(mapping->start, mapping->bytes);
    delete mapping;
}

}  // namespace

CairoSurfacePtr make_layer_surface(int width, int height, bool whole_huge_page) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // Cairo answers a width it cannot handle with a stride of -1; counting that as 0 bytes leads
    // to the plain path.
    const std::size_t bytes = stride > 0 && height > 0 ? static_cast<std::size_t>(stride) * height : 0;
    // A 600 x 500 layer needs 1,200,000 bytes, over half a huge page, so it may be given a whole
    // one.
    const bool rounded_up = whole_huge_page && bytes >= HUGE_PAGE / 2 && bytes < HUGE_PAGE;
    if (bytes < HUGE_PAGE && !rounded_up)
        return CairoSurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Mapped with room to start on a huge page's boundary; what lies before
    // it and after the pixels is unmapped again. Fresh pages read as zero:
    // the layer is clear.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t used = rounded_up ? HUGE_PAGE : (bytes + page - 1) / page * page;
    // The extra huge page guarantees an aligned start. With 4 MiB used and a base at 3 MiB, the
    // pixels run from 4 to 8 MiB and 1 MiB is returned on either side.
    const std::size_t length = used + HUGE_PAGE;
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return CairoSurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (base + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    const std::uintptr_t end = start + used;
    if (start > base) munmap(mapped, start - base);
    if (base + length > end) munmap(reinterpret_cast<void*>(end), base + length - end);
    auto* pixels = reinterpret_cast<unsigned char*>(start);
    // Only advice: if the kernel declines, the mapping works with ordinary pages.
    madvise(pixels, used, MADV_HUGEPAGE);
    CairoSurfacePtr surface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
    auto* mapping = new Mapping{pixels, used};
    if (cairo_surface_set_user_data(surface.get(), &mapping_key, mapping, &unmap) != CAIRO_STATUS_SUCCESS) {
        // Cairo did not take the mapping over, so it is released here.
        unmap(mapping);
        return CairoSurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    return surface;
}

#else

CairoSurfacePtr make_layer_surface(int width, int height, bool) {
    return CairoSurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

#endif

}  // namespace dolvere::ui
