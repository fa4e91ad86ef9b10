// Pictures of the program's resources, cached by resource id, and the map of ids to load in place of others.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <map>
#include <memory>

class QSGraphics;

class QSPicture {
public:
    virtual QSSize GetSize() const = 0;
    // Draws into the rectangle; answers whether anything was drawn.
    virtual bool Draw(QSGraphics& graphics, const QSRect& rect) = 0;
    // The picture's own size at the point; a negative width or height in the size
    // extends to the left or upwards.
    virtual bool DrawAt(QSGraphics& graphics, const QSPoint& point) = 0;
    virtual ~QSPicture();
};

class QSPictureFactory : public QSAbstractSingleton<QSPictureFactory> {
public:
    QSPictureFactory();
    ~QSPictureFactory() override;

    // The cached picture of the id, made on the first request (a missing picture is
    // remembered as none too).
    virtual QSPicture* GetPicture(std::int32_t id);

protected:
    // A new picture for the id, or null when there is none.
    virtual std::unique_ptr<QSPicture> NewPicture(std::int32_t id) = 0;

private:
    std::map<std::int32_t, std::unique_ptr<QSPicture>> mPictures;
};

// Later loads of fromId use toId; a second call for the same fromId replaces its target.
void SetResourceIdSubstitution(std::int32_t fromId, std::int32_t toId);
// The id registered for the id, or the id itself.
std::int32_t LookUpSubstituteResource(std::int32_t id);
// Forgets every substitution (start-up of a new run, tests).
void ClearResourceIdSubstitutions();
