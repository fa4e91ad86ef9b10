// Drag and drop between the editing windows and other programs: what a selection dragged out offers, and another program's drag as an editing window's drop destination sees it.
#pragma once

#include "Clipboard.h"
#include "QSDragAndDrop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;
class QSAVScrapText;

// Another program's drag over an editing window, as a source of the
// program's own drags: the native flavour when another start of this
// program offers a scrap, the text flavour for plain text. The drop then
// runs as a drop from a script does. What the drag offers is known from its
// formats; its data is taken only when it is dropped (TakeData), so that a drag
// that only passes over the window moves no data, unless it asks to move, when
// it is read once while it is dragged (LookAtData). Until then the flavours
// hold nothing, and the drop outline shows where text would go. A scrap that does not
// read is not offered; data beyond what a paste takes (kAVMaxTakenTextBytes, text
// counted as the UTF-8 it travels as, or more paragraphs than a script holds)
// offers nothing: its drop is refused, with the reason.
class QWAVDesktopDragSource : public QSDragSource {
public:
    explicit QWAVDesktopDragSource(const QMimeData& data);
    ~QWAVDesktopDragSource() override;

    // Takes the dragged data while its drop is delivered: what LookAtData read
    // of it, else on X11 from the other program itself, on a thread of its own,
    // refused by its size before it is all read, while the wait cursor shows
    // and, once the wait lasts, a window with Cancel; elsewhere from the drag's
    // data. False when the writer gave up waiting for it.
    bool TakeData(const QMimeData& data);
    // Reads the data while it is dragged, once for the drag, to learn whether
    // all of it would go where it is over; the drop takes what was read here.
    // False when it holds nothing to drop (none given, too large).
    bool LookAtData(const QMimeData& data);
    // What the writer is told where the data is dropped, when it is refused; empty otherwise.
    const std::string& GetRefusal() const { return mRefusal; }
    // Letters the code page cannot hold were replaced in the text taken.
    bool HasLettersReplaced() const { return mHasText && mLettersReplaced; }

    // Whether a drop of the data could insert script text: it carries text or
    // a scrap, and no local files (which the main window opens instead).
    static bool CarriesScript(const QMimeData& data);

    std::vector<std::string> GetFlavors() override;
    // The other program removes what it moved itself.
    void RemoveDraggedData() override {}
    std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string& flavor) override;

private:
    enum class Take { Taken, Refused, NotThere, Cancelled };
    // The drop's own reading of the data; false when the writer gave up waiting.
    bool ReadDropped(const QMimeData& data);
    // dropTime: the X11 drop message's time, when the drop came by one.
    Take TakeScrap(const QMimeData& data, std::optional<unsigned long> dropTime, const user::TransferWait& wait);
    Take TakeText(const QMimeData& data, std::optional<unsigned long> dropTime, const user::TransferWait& wait);

    bool mOffersScrap = false;
    bool mOffersText = false;
    bool mTaken = false;
    bool mLookedAt = false;
    std::unique_ptr<QSAVScrapText> mScrap;
    bool mHasText = false;
    std::string mText;
    bool mLettersReplaced = false;
    std::string mRefusal;
};

// What a selection dragged out of the program offers: its plain text, for a
// word processor or a text editor, and its native flavour, for another start
// of this program. The caller owns the result.
QMimeData* MakeDesktopDragData(const QSAVScrapText& scrap);
