// The command that switches a Video paragraph between starting a scene and starting a shot, as one undo step.
#pragma once

#include "QSCommand.h"

#include <cstdint>

class QSAVLayoutField;
class QSAVSceneSeparatorInterface;

inline constexpr std::int32_t kAVUndoSceneShotToggle = 20003;

// The field of a scene part is always a layout field; none when it is not.
QSAVLayoutField* AsLayoutField(QSAVSceneSeparatorInterface* field);

class QSAVSceneShotToggleCommandImp : public QSCommandImp {
public:
    explicit QSAVSceneShotToggleCommandImp(QSAVSceneSeparatorInterface* field);
    ~QSAVSceneShotToggleCommandImp() override;

    // False without a field.
    bool Execute() override;
    bool Query(std::int32_t) override { return false; }

private:
    QSAVSceneSeparatorInterface* mField;
};
