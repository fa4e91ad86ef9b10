// The one-instance base: the first instance wins and only it clears the slot.
#include "QSAbstractSingleton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class Service : public QSAbstractSingleton<Service> {};
} // namespace

TEST(QSAbstractSingleton, FirstInstanceStaysUntilItIsDeleted) {
    EXPECT_EQ(Service::GetInstance(), nullptr);
    auto first = std::make_unique<Service>();
    EXPECT_EQ(Service::GetInstance(), first.get());
    {
        const Service second;
        EXPECT_EQ(Service::GetInstance(), first.get());
    }
    EXPECT_EQ(Service::GetInstance(), first.get()) << "a later instance must not clear the slot";
    first.reset();
    EXPECT_EQ(Service::GetInstance(), nullptr);
    const Service next;
    EXPECT_EQ(Service::GetInstance(), &next);
}
