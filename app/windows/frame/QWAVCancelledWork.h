// What long work the writer cancelled, or the program refused, leaves behind: memory to give back.
#pragma once

// A paste or open of a whole file that the writer cancelled, or that was
// refused (too large, damaged), has built up to hundreds of thousands of
// paragraphs and thrown them away. Once they are
// gone, the layouts the measurer kept of their texts (which pin pages all
// over the heap) go too, and the freed pages go back to the system: the
// program holds what it held before. The scripts still open have their
// layouts made again as they need them. The pages go back at once and
// again a moment later, once the windows the work made have gone.
class QWAVCancelledWork {
public:
    static void GiveMemoryBack();
};
