// Handing the memory the program freed back to the system.
#pragma once

// Work that built much and threw it all away (a cancelled or refused paste or
// open of a whole file, the printing of a save) leaves the allocator holding the
// pages it freed between the blocks still in use, for later allocations:
// hundreds of megabytes the program seems to keep. Gives the free
// pages back; what is still in use stays. Worth it only once the work's own
// data is gone: a page that still holds one live block stays with the program.
void ReturnFreedMemory();

// Every thread allocates from the one heap that ReturnFreedMemory reaches all of. The allocator
// otherwise gives each thread an arena of its own, and the free end of such an arena goes back
// to the system only while its thread frees: a clipboard transfer's thread took 32 MB, its
// arena kept them once the paste they were for was cancelled and freed, and the next transfer's
// thread took 32 MB more. Called first thing at start-up, before other threads exist.
void ShareOneHeap();
