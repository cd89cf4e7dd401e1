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

// Gives the system back the whole pages that lie free between the
// allocator's live blocks. Building a screen and painting its first frames
// frees megabytes of small blocks (the last screen's pictures, what the
// layout and the text used for a moment) that the allocator keeps in the
// process, scattered, until something of their size comes along. Costs a
// walk over the free blocks: for a moment when a screen has settled, not
// for every frame. Elsewhere than glibc it does nothing.
void give_back_free_memory();

}  // namespace dolvere::platform
