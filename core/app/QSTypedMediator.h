// A mediator that keeps colleagues tagged with a type number and reacts when one changes.
#pragma once

#include <cstdint>
#include <vector>

class QSTypedMediator;

// Belongs to at most one mediator at a time; either side may go first.
class QSTypedColleague {
public:
    QSTypedColleague(std::int32_t type, QSTypedMediator* mediator);
    QSTypedColleague(const QSTypedColleague&) = delete;
    QSTypedColleague& operator=(const QSTypedColleague&) = delete;
    virtual ~QSTypedColleague();

    // Leaves the current mediator and joins the end of the new one's list (null: none).
    void SetMediator(QSTypedMediator* mediator);
    QSTypedMediator* GetMediator() const { return mMediator; }
    void SetType(std::int32_t type) { mType = type; }
    std::int32_t GetType() const { return mType; }
    void NotifyMediator();

private:
    friend class QSTypedMediator;

    QSTypedMediator* mMediator;
    std::int32_t mType;
};

class QSTypedMediator {
public:
    QSTypedMediator() = default;
    QSTypedMediator(const QSTypedMediator&) = delete;
    QSTypedMediator& operator=(const QSTypedMediator&) = delete;
    // The colleagues live on without a mediator.
    virtual ~QSTypedMediator();

    virtual void ColleagueChanged(QSTypedColleague* colleague) = 0;

    // The first colleague in registration order with that type, or null.
    QSTypedColleague* FindColleague(std::int32_t type) const;
    void DetachAllColleagues();
    const std::vector<QSTypedColleague*>& GetColleagues() const { return mColleagues; }

private:
    friend class QSTypedColleague;

    void Add(QSTypedColleague* colleague);
    void Remove(QSTypedColleague* colleague);

    std::vector<QSTypedColleague*> mColleagues;
};
