// Names of the notifications posted on the global notification centre.
#pragma once

inline constexpr const char kTextChangedNotification[] = "Text Changed";
inline constexpr const char kSelectionChangedNotification[] = "Selection Changed";
inline constexpr const char kUpdateVisibleRectNotification[] = "Update Visible Rect";
inline constexpr const char kScrollPositionChangedNotification[] = "Scroll Position Changed";
inline constexpr const char kAppearanceChangedNotification[] = "Appearance Changed";
inline constexpr const char kParagraphStyleChangedNotification[] = "Paragraph Style Changed";
inline constexpr const char kTextAboutToDrawNotification[] = "Text About To Draw";
inline constexpr const char kFontChangedNotification[] = "Font Changed";
// The misspelling is the name stored and compared everywhere; keep it.
inline constexpr const char kUndoRedoChangedNotification[] = "Undo Redo Chnaged";
inline constexpr const char kUpdateSpellingCacheNotification[] = "Update Spelling Cache";
inline constexpr const char kInvalidateRangeNotification[] = "Invalidate Range";
inline constexpr const char kSpellingOptionsChangedNotification[] = "Spelling Options Changed";
