#pragma once
// Counts every operator new of the process. Only the test executable that
// links AllocationCount.cpp replaces the allocation functions.

namespace testsupport {

long OperatorNewCalls();

// Bytes the heap holds for the program at this moment (the sanitizer's count
// in a sanitizer build, the C library's otherwise).
long HeapBytesInUse();

}  // namespace testsupport
