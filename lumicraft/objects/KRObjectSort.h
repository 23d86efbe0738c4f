#pragma once

class KRObject;

// Stacking order of layout objects: 0 for equal zIndex, 1 when the first is greater, -1 when it
// is smaller. Sorting with it puts objects back to front; equal indexes have no further key, so
// callers sort stably to keep their order.
int KRObjectSort(const KRObject& first, const KRObject& second);
