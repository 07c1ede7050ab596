#pragma once
// Heap allocations through operator new so far in this test process.
long AllocationCount();
