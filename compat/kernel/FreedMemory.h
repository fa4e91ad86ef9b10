// Handing the memory the program freed back to the system.
#pragma once

// Work that built much and threw it all away (a cancelled paste or open of a
// whole file) leaves the allocator holding the pages it freed, for later
// allocations: hundreds of megabytes the program seems to keep. Gives the free
// pages back; what is still in use stays. Worth it only once the work's own
// data is gone: a page that still holds one live block stays with the program.
void ReturnFreedMemory();
