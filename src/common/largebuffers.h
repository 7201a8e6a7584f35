#pragma once

// A large folder's temporary buffers (sort keys, grown lists) are tens of
// megabytes; by default the C library keeps them once freed, so the program
// would hold its largest moment's memory for good. Called first thing in main.
void returnLargeBuffersToSystem();
