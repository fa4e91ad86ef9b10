// The focus object of a page header or footer field: the shared text focus, with a footer kept to one paragraph.
#include "QSAVHeaderTextFocus.h"

#include "QSAVEditTarget.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVTextField.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"

#include <algorithm>

namespace {

QSMouseEvent ByWordsAtMost(const QSMouseEvent& event)
{
    return QSMouseEvent(event.IsControlDown(), event.IsAltDown(), event.IsShiftDown(), event.GetTime(),
                        std::min(event.GetClickCount(), 2), event.GetPoint(), event.GetExtraValue());
}

} // namespace

QSAVHeaderTextFocus::QSAVHeaderTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner,
                                         bool oneParagraph)
    : QSAVTextFocus(field, surface, owner), mOneParagraph(oneParagraph)
{
}

QSAVHeaderTextFocus::~QSAVHeaderTextFocus() = default;

void QSAVHeaderTextFocus::BeforeKey(QSKeyEvent& event)
{
    if (mOneParagraph && event.GetKey().GetCode() == kKeyEnter)
        event.SetHandled();
    const QSAVTextField* field = GetTextField();
    mTextBeforeKey = field ? field->GetText() : std::string();
}

void QSAVHeaderTextFocus::OnMultiClick(QSMouseEvent& event)
{
    QSMouseEvent byWords = ByWordsAtMost(event);
    QSAVTextFocus::OnMultiClick(byWords);
}

void QSAVHeaderTextFocus::TrackMouse(QSMouseEvent& event)
{
    QSMouseEvent byWords = ByWordsAtMost(event);
    QSAVTextFocus::TrackMouse(byWords);
}

void QSAVHeaderTextFocus::EndTracking(QSMouseEvent& event)
{
    QSMouseEvent byWords = ByWordsAtMost(event);
    QSAVTextFocus::EndTracking(byWords);
}

// The focus's text object may keep a line the area's measure counts (tabs past the last stop at a
// line's end wrap there), and the area follows the measure: a word after them would lie below
// the area, out of view, until the script is laid out again.
void QSAVHeaderTextFocus::GetEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged)
{
    QSAVTextFocus::GetEditTarget(target, event, layoutChanged);
    auto* field = dynamic_cast<QSAVHeaderFooterField*>(GetTextField());
    if (!layoutChanged && field &&
        std::min(field->MeasureTextHeight(), kAVMaxHeaderFooterHeight) != field->GetFrame().height)
        target.SetRelayout(true);
}
