// The picture that follows the pointer while a button is dragged, shown over the whole desktop.
#pragma once

#include "GdiTypes.h"

#include <memory>

namespace mfc {

class ImageList;

// One drag at a time, as the image lists' drag functions allow.
class DragImage {
public:
    DragImage();
    DragImage(const DragImage&) = delete;
    DragImage& operator=(const DragImage&) = delete;
    ~DragImage();

    // Starts showing the list's picture; the hot spot is the pointer's place
    // in the picture (a negative one puts the picture below and right of it).
    // An index without a picture shows nothing but still tracks the drag.
    void Begin(const ImageList& list, int index, gdi::Point hotSpot, gdi::Point screenPoint);
    void Move(gdi::Point screenPoint);
    void End();
    bool IsActive() const { return mActive; }

private:
    class Window;
    std::unique_ptr<Window> mWindow;
    gdi::Point mHotSpot;
    bool mActive = false;
};

} // namespace mfc
