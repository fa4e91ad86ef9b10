// The toolbar manager: the button catalogue, the live toolbars, button drags between them, and their stored layout ("TooL").
#pragma once

#include "GdiTypes.h"
#include "QSStreamObject.h"
#include "QWToolbar.h"
#include "QWToolbarButton.h"
#include "QWToolbarControlData.h"
#include "QWToolbarLayout.h"
#include "QWToolbarState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The longest toolbar name taken: a caption fits the toolbar's title bar, and
// a pasted page of text is no name.
inline constexpr std::size_t kMaxToolbarNameLength = 64;

class QWToolbarFrame;

namespace mfc {
class CommandRouter;
class ImageList;
}

// Toolbars are named for the user, but found by their ids, which run from
// kFirstToolbarId within the toolbar menu's range and identify the toolbars
// in the stored docking layout across runs.
class QWToolbarMgr : public QSStreamObject {
public:
    explicit QWToolbarMgr(bool withKeyboardPage);
    QWToolbarMgr(const QWToolbarMgr&) = delete;
    QWToolbarMgr& operator=(const QWToolbarMgr&) = delete;
    // Destroys the toolbars and the control data.
    ~QWToolbarMgr() override;

    // Reads the whole stored layout before changing anything, so a damaged
    // one ("Corrupted file") leaves the toolbars as they were. The stored
    // catalogue is passed over (the program's own stays); restored toolbars
    // keep only buttons of the catalogue, taken from it.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    virtual const mfc::ImageList& GetImageList() const = 0;
    virtual bool SupportsLargeButtons() const = 0;
    virtual bool GetLargeButtons() const = 0;
    virtual void SetLargeButtons(bool large) = 0;
    // Makes and sets up a toolbar window; the caller adds it to the list.
    virtual std::unique_ptr<QWToolbar> CreateToolbar(const std::string& name,
                                                     const std::vector<QWToolbarButton>& buttons, bool visible,
                                                     bool docked, std::int32_t id, bool userDefined) = 0;

    void SetCatalogue(std::vector<QWToolbarButton> catalogue, QWToolbarFrame& frame);
    const std::vector<QWToolbarButton>& GetCatalogue() const { return mCatalogue; }
    QWToolbarFrame* GetFrame() const { return mFrame; }
    // The first data registered for a command is kept.
    void RegisterControlData(std::int32_t commandId, std::unique_ptr<QWToolbarControlData> data);
    // The command's data, else a shared one of width 125.
    const QWToolbarControlData& GetControlData(std::int32_t commandId) const;

    // An id of -1 takes a free toolbar id. Null when no id is free.
    QWToolbar* NewToolbar(const std::string& name, const std::vector<QWToolbarButton>& buttons, bool visible,
                          bool docked, std::int32_t id, bool userDefined);
    // The catalogue's buttons of the commands, in that order, on a toolbar with a free id.
    QWToolbar* AddToolbar(const std::string& name, const std::vector<std::int32_t>& commandIds, bool visible,
                          bool docked, bool userDefined);
    // Hidden and docked, as before the docking layout is applied.
    QWToolbar* CreateToolbarFromState(const QWToolbarState& state);
    std::vector<QWToolbarState> GetToolbarStates() const;
    const std::vector<std::unique_ptr<QWToolbar>>& GetToolbars() const { return mToolbars; }
    QWToolbar* FindToolbar(std::int32_t id) const;

    // Stores the docking layout and "TooL".
    void SaveState();
    // Reads "TooL"; a damaged value is discarded and the toolbars stay.
    void LoadState();
    // LoadState, then the docking layout when "TooL" was found, then RecalcToolbars.
    void RestoreState();
    bool WasStoredLayoutFound() const { return mStoredLayoutFound; }

    void SetShowTooltips(bool show);
    bool GetShowTooltips() const { return mShowTooltips; }
    void RecalcToolbars();
    bool IsCustomizing() const { return mCustomizing; }
    // Sets the customizing state: toolbar controls are disabled while it lasts.
    void SetCustomizing(bool customizing);
    bool HasKeyboardPage() const { return mWithKeyboardPage; }
    std::int32_t GetNextToolbarId() const { return mNextToolbarId; }

    // A name no toolbar has: the base (string 65007 when empty) cut to
    // kMaxToolbarNameLength characters, else that followed by 1, 2, ...
    std::string NewToolbarName(const std::string& base) const;
    bool IsUserToolbar(std::int32_t id) const;
    void ShowToolbar(std::int32_t id, bool show);
    // Only toolbars the user made are deleted.
    void DeleteToolbar(std::int32_t id);

    void SendToToolbarControls(std::int32_t commandId, const QWControlMessage& message);
    // The catalogue's image of the button's command, else -1.
    std::int32_t FindImageIndex(const QWToolbarButton& button) const;
    // Every toolbar's buttons and controls are updated through the router.
    void UpdateCommandUI(mfc::CommandRouter& router);

    // Dragging buttons. A drag from the Buttons page has no source toolbar and a
    // catalogue button; a drag out of a toolbar has its source and no button.
    void BeginDrag(QWToolbar* source, const QWToolbarButton& button);
    bool IsDragging() const;
    void UpdateInsertMarks(const gdi::Point& screenPoint);
    QWToolbarButton TakeDraggedButton();
    // The button goes to the toolbar under the point; elsewhere, with
    // allowNewToolbar, onto a new floating toolbar there.
    void DropAt(const gdi::Point& screenPoint, bool allowNewToolbar);
    void EndDrag();

    // The Customize command.
    void Customize();

    // What toolbar buttons and combo boxes run; the main window's command router when unset.
    void SetCommandHandler(std::function<void(int command)> handler) { mCommandHandler = std::move(handler); }
    // A control's command names the control, which its handler may ask for
    // (the element box's choice) while the command runs.
    void RunCommand(int command, QWToolbarControl* source = nullptr);
    // The control whose command is running, or null.
    QWToolbarControl* GetCommandSource() const { return mCommandSource; }

private:
    std::int32_t TakeFreeToolbarId();
    bool IsToolbarIdFree(std::int32_t id) const;
    QWToolbarButton CatalogueButton(std::int32_t commandId) const;
    std::vector<QWToolbarState> RestorableStates(const std::vector<QWToolbarState>& stored) const;
    void ReplaceToolbars(const std::vector<QWToolbarState>& states);
    void LoadDockingLayout();

    std::vector<std::unique_ptr<QWToolbar>> mToolbars;
    std::vector<QWToolbarButton> mCatalogue;
    QWToolbarButton mDraggedButton;
    QWToolbar* mDragSource = nullptr;
    QWToolbarFrame* mFrame = nullptr;
    bool mShowTooltips = true;
    bool mStoredLayoutFound = false;
    std::map<std::int32_t, std::unique_ptr<QWToolbarControlData>> mControlData;
    std::int32_t mNextToolbarId = kFirstToolbarId;
    bool mCustomizing = false;
    bool mWithKeyboardPage;
    std::function<void(int)> mCommandHandler;
    QWToolbarControl* mCommandSource = nullptr;
};
