// Pagination measuring through the text layer: fields are as tall as the engine's lines.
#include "LayoutFixture.h"
#include "QSAVConstants.h"
#include "QSAVStyledTextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using namespace paginationtest;

// Arial 12 lays "x" out 6 points wide and a line 15 points high, as the
// fixed metrics of the layout fixtures do: the same script gives the same pages.
TEST(StyledMeasuring, AScriptPaginatesAsTheFixedMetricsOfArial12)
{
    // The linear format's elements are single-spaced; Dialogues split across pages.
    const std::vector<Para> script = {
        {"V", X(40), true}, {"C", X(10)}, {"D", X(1500)}, {"V", X(40)}, {"C", X(10)}, {"D", X(2500)},
        {"V", X(40)},       {"C", X(10)}, {"D", X(73 * 38)}, {"V", X(40)}, {"C", X(10)}, {"D", X(219)},
    };
    LaidOutScript fixed(kAVLinearFormatName, script);
    fixed.container->RebuildFields();
    LaidOutScript styled(kAVLinearFormatName, script);
    ScriptContainer container(&styled.fixture.document, nullptr, &QSAVStyledTextMeasurer::Get());
    container.SetFormatName(kAVLinearFormatName);
    container.RebuildFields();
    ExpectLayout(Snapshot(container), Snapshot(*fixed.container));
}

} // namespace
