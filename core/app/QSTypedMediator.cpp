// A mediator that keeps colleagues tagged with a type number and reacts when one changes.
#include "QSTypedMediator.h"

#include <algorithm>

QSTypedColleague::QSTypedColleague(std::int32_t type, QSTypedMediator* mediator)
    : mMediator(mediator), mType(type) {
    if (mMediator)
        mMediator->Add(this);
}

QSTypedColleague::~QSTypedColleague() {
    if (mMediator)
        mMediator->Remove(this);
}

void QSTypedColleague::SetMediator(QSTypedMediator* mediator) {
    if (mMediator)
        mMediator->Remove(this);
    mMediator = mediator;
    if (mMediator)
        mMediator->Add(this);
}

void QSTypedColleague::NotifyMediator() {
    if (mMediator)
        mMediator->ColleagueChanged(this);
}

QSTypedMediator::~QSTypedMediator() { DetachAllColleagues(); }

QSTypedColleague* QSTypedMediator::FindColleague(std::int32_t type) const {
    const auto found = std::find_if(mColleagues.begin(), mColleagues.end(),
                                    [type](const QSTypedColleague* c) { return c->GetType() == type; });
    return found == mColleagues.end() ? nullptr : *found;
}

// Every listed colleague names this mediator (Add and Remove follow its
// SetMediator), so forgetting both sides is all a detach needs.
void QSTypedMediator::DetachAllColleagues() {
    for (QSTypedColleague* colleague : mColleagues)
        colleague->mMediator = nullptr;
    mColleagues.clear();
}

void QSTypedMediator::Add(QSTypedColleague* colleague) { mColleagues.push_back(colleague); }

void QSTypedMediator::Remove(QSTypedColleague* colleague) {
    const auto found = std::find(mColleagues.begin(), mColleagues.end(), colleague);
    if (found != mColleagues.end())
        mColleagues.erase(found);
}
