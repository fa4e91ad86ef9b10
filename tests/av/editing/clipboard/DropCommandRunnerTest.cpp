// The drop runner an editing window's drag destination calls: the layout's flag picks the strategy table or plain text, and the drop is one undo step.
#include "DragWindowDouble.h"
#include "QSAVDragAndDropCommandImp.h"
#include "QSAVScrapText.h"

#include <gtest/gtest.h>

namespace {

using namespace dragtest;
using Strings = std::vector<std::string>;

// A Dialogue paragraph dropped inside a Video paragraph's word: the two-column
// table joins it to the shot's audio; a text-only layout puts it in before
// the word, as any paragraph of another element.
TEST(DropCommandRunner, TheLayoutsFlagChoosesWhereAnAudioParagraphGoes)
{
    struct Row {
        const char* name;
        bool choosesStrategy;
        Strings want;
    };
    const Row rows[] = {
        {"the strategy table", true, {"V:shot", "C:ANN", "D:hello", "D:one"}},
        {"text only", false, {"D:one", "V:shot", "C:ANN", "D:hello"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DragScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
        QSAVScrapText scrap;
        scrap.AppendItem(QSAVDataItem("D", "one"));
        s.fieldAtPoint = s.Field(0);
        s.offsetAtPoint = 2;
        MakeDropCommandRunner(s)(scrap, QSPoint(300, 300), r.choosesStrategy);
        EXPECT_EQ(s.Texts(), r.want);
        EXPECT_EQ(s.log, (Strings{"begin 13", "end"}));
    }
}

} // namespace
