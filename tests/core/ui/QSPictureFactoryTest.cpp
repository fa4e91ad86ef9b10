// Tests of the picture cache and the resource id substitution map.
#include "QSPictureFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that a picture factory builds a picture at most once per id, and that the resource id map
// can be set, replaced and cleared. The counting factory logs each id it is asked to build, so a
// repeated lookup answered from the cache adds no entry. The map is reached through free
// functions, with no object to hold it, so its test clears it at both ends.
class StubPicture : public QSPicture {
public:
    QSSize GetSize() const override { return QSSize(16, 16); }
    bool Draw(QSGraphics&, const QSRect&) override { return true; }
    bool DrawAt(QSGraphics&, const QSPoint&) override { return true; }
};

class CountingFactory : public QSPictureFactory {
public:
    std::vector<std::int32_t> made;

protected:
    std::unique_ptr<QSPicture> NewPicture(std::int32_t id) override
    {
        made.push_back(id);
        return id == 404 ? nullptr : std::make_unique<StubPicture>();
    }
};

} // namespace

TEST(QSPictureFactory, MakesEachPictureOnce)
{
    CountingFactory factory;
    QSPicture* first = factory.GetPicture(185);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(factory.GetPicture(185), first);
    EXPECT_EQ(factory.GetPicture(404), nullptr);
    EXPECT_EQ(factory.GetPicture(404), nullptr) << "a missing picture is remembered too";
    // Four lookups give two builds, one for each id.
    EXPECT_EQ(factory.made, (std::vector<std::int32_t>{185, 404}));
}

TEST(QSPictureFactory, SubstitutionMap)
{
    ClearResourceIdSubstitutions();
    // An id with no entry maps to itself.
    EXPECT_EQ(LookUpSubstituteResource(188), 188);
    SetResourceIdSubstitution(188, 187);
    SetResourceIdSubstitution(186, 185);
    EXPECT_EQ(LookUpSubstituteResource(188), 187);
    EXPECT_EQ(LookUpSubstituteResource(186), 185);
    SetResourceIdSubstitution(188, 100);
    EXPECT_EQ(LookUpSubstituteResource(188), 100) << "a second call replaces the target";
    ClearResourceIdSubstitutions();
}
