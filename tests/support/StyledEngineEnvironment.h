// The styled-text engine is set up by the first test that needs it and shut down once, after the
// last test of the program, while the fonts it made can still be released. Facets left in the
// text-object pools are deleted before it. Header only, for tests that link text.
#pragma once

#include "QSAVTextObjectLease.h"
#include "QSStyledEngine.h"

#include <gtest/gtest.h>

namespace testsupport {

class StyledEngineEnvironment : public ::testing::Environment {
public:
    void TearDown() override { QSStyledEngine::ShutDown(); }
};

class FacetPoolEnvironment : public ::testing::Environment {
public:
    void TearDown() override { ReleaseTextObjectPools(); }
};

// Each registers its environment once, however often it is called. Environments are torn
// down in the reverse order of their registration: the pools must be registered after the
// engine to be released before it.
inline void ShutDownStyledEngineAtTheEnd()
{
    static ::testing::Environment* const engine = ::testing::AddGlobalTestEnvironment(new StyledEngineEnvironment);
    (void)engine;
}

inline void ReleaseFacetPoolsAtTheEnd()
{
    static ::testing::Environment* const pools = ::testing::AddGlobalTestEnvironment(new FacetPoolEnvironment);
    (void)pools;
}

} // namespace testsupport
