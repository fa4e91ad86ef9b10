// The small picture in the page margin beside the first field of a scene or shot, with its Toggle and Select menu.
#include "QSAVSceneMarkerContainable.h"

#include "QSAVContainer.h"
#include "QSAVLayoutField.h"
#include "QSAVSceneMessage.h"
#include "QSAVSceneShotToggleCommandImp.h"
#include "QSCommand.h"
#include "QSContextMenu.h"
#include "QSEvent.h"
#include "QSPictureFactory.h"
#include "Saturate.h"

QSAVSceneMarkerContainable::QSAVSceneMarkerContainable(QSMessageDispatcher* dispatcher,
                                                       QSAVSceneSeparatorInterface* field, QSAVContainer* parent)
    : QSAVContainable(parent), mField(field), mDispatcher(dispatcher)
{
    TakePicture();
}

QSAVSceneMarkerContainable::~QSAVSceneMarkerContainable() { LeaveParent(); }

void QSAVSceneMarkerContainable::TakePicture()
{
    mPictureID = mField && mField->IsSceneStart() ? kAVSceneStartPicture : kAVShotStartPicture;
    QSPictureFactory* factory = QSPictureFactory::GetInstance();
    mPicture = factory ? factory->GetPicture(mPictureID) : nullptr;
}

QSRect QSAVSceneMarkerContainable::GetFrame() const
{
    const QSAVContainer* parent = GetParent();
    if (!parent || !mField)
        return QSRect();
    const QSPoint at = mField->GetSceneSeparatorPosition(parent);
    // The separator's corner is the body's left edge in the page.
    const QSAVContainable* separator = mField->FindSceneSeparator();
    const QSPoint body = separator ? separator->ConvertPointToAncestor(QSPoint(0, 0), parent) : QSPoint();
    const std::int32_t height = mPicture ? mPicture->GetSize().height : 0;
    // Level with the field's first line: a space before (the Linear layout's
    // shots have one) stands in the field's frame above its text.
    return QSRect(0, SaturatingAdd(SaturatingAdd(at.y, 1), mTextOffset), body.x, height);
}

void QSAVSceneMarkerContainable::SetTextOffset(std::int32_t offset)
{
    if (offset == mTextOffset)
        return;
    InvalidateAll(0);
    mTextOffset = offset;
    InvalidateAll(0);
}

void QSAVSceneMarkerContainable::Draw(QSGraphics& graphics, const QSRect&)
{
    if (!mPicture)
        return;
    const QSRect bounds = GetWindowBounds();
    mPicture->DrawAt(graphics, QSPoint(SaturatingSub(bounds.GetRight(), mPicture->GetSize().width), bounds.top));
}

void QSAVSceneMarkerContainable::HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint,
                                                   QSContextMenuItem&)
{
    if (event.GetExtraValue() != kAVContextMenuMouseEvent)
        return;
    // Its commands act on this marker's paragraph wherever the caret is (the header too).
    const std::int32_t command = QSContextMenu().TrackResourceMenuAsIs(kAVSceneMarkerMenu, screenPoint);
    if (command == kAVToggleSceneShotCommand && mField) {
        QSCommand(new QSAVSceneShotToggleCommandImp(mField)).Execute();
    } else if (command == kAVSelectSceneCommand) {
        if (mDispatcher)
            mDispatcher->Dispatch(QSAVSelectSceneMessage(AsLayoutField(mField)));
    }
}

std::vector<std::string> QSAVSceneMarkerContainable::GetHandledMessageNames() const
{
    return {kAVSceneToggledMessageName};
}

void QSAVSceneMarkerContainable::HandleMessage(const QSMessage& message)
{
    const auto* scene = dynamic_cast<const QSAVSceneMessage*>(&message);
    if (!scene || !scene->GetField() || scene->GetField()->FindSceneMarker() != this)
        return;
    if (message.GetName() == kAVSceneToggledMessageName) {
        // The new picture may differ in size, so both the old and the new area are redrawn.
        InvalidateAll(0);
        TakePicture();
        InvalidateAll(0);
    }
}
