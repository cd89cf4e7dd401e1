#pragma once

namespace dolvere::platform {

// Makes the allocator give the game's large pictures back to the system when
// they go. A frame-sized layer is megabytes; by default glibc raises its
// threshold for such blocks each time one is freed, after which they come
// from the heap and what they leave behind stays in the process, scattered
// between live blocks. With a fixed threshold, every large block has its own
// mapping, unmapped when it is freed. Call it once, before anything is
// allocated; elsewhere than glibc it does nothing.
void return_large_blocks();

}  // namespace dolvere::platform
