#pragma once

// The memory of the tool's pictures. Every photo of a job set makes pictures of several megabytes
// (the decode at print size, the corrected copy, the page), each freed before the next photo. By
// default the allocator hands such blocks back to the system at once and takes fresh pages for the
// next one, so every picture pays the page faults of all its pages again; kept, the next photo's
// pictures reuse them. What is kept goes back to the system when a job set ends.
namespace KRToolMemory {

// Keeps freed pictures' memory in the process for reuse; called once at start-up.
void keepFreedPicturesForReuse();

// Hands the memory kept and unused back to the system.
void releaseKeptMemory();

}  // namespace KRToolMemory
