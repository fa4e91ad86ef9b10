// Tests of the teleprompter export: which paragraphs are written, their decoration, and the line breaks between them.
#include "QSAVTelePrompterExport.h"

#include "ExportTestSupport.h"
#include "ModelTestSupport.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVParagraphSpec.h"
#include "QSAVFontDefaults.h"

#include <gtest/gtest.h>

#include <memory>

using namespace exporttest;

namespace {

// Adds body rules for one element at the end of the manager's list, which takes ownership. The
// hidden flag is set before the move, since body is empty afterwards.
void AddBodyRules(QSAVFieldRulesMgr& rules, const std::string& element, std::int32_t fieldID, const std::string& prefix,
                  const std::string& suffix, bool hidden = false)
{
    auto body = std::make_unique<QSAVBodyTextFieldRules>(MakeDefaultAVFontSpec(), QSAVParagraphSpec(), prefix, suffix, element, 1,
                                                         fieldID, kAVNoFieldID, false, fieldID);
    body->SetHidden(hidden);
    rules.GetRulesList().push_back(std::move(body));
}

// Dialogue between ">> " and " <<", Character cues with a colon, Parentheticals in brackets.
void AddDecoratedRules(QSAVFieldRulesMgr& rules, bool parentheticalHidden = false)
{
    AddBodyRules(rules, "V", 0, "", "");
    AddBodyRules(rules, "C", 1, "", ":");
    AddBodyRules(rules, "P", 2, "(", ")", parentheticalHidden);
    AddBodyRules(rules, "D", 3, ">> ", " <<");
}

std::string Export(QSAVDataMgr& data, const QSAVFieldRulesMgr& rules, const QSAVTelePrompterOptions& options)
{
    return ExportToBytes([&](QSOTextStream& out) { return QSAVTelePrompterExport(data, rules, out, options); });
}

} // namespace

TEST(QSAVTelePrompterExport, WritesTheSpokenParagraphsWithTheirDecoration)
{
    modeltest::StartModel();
    QSAVFieldRulesMgr decorated;
    AddDecoratedRules(decorated);
    QSAVFieldRulesMgr parentheticalHidden;
    AddDecoratedRules(parentheticalHidden, true);
    QSAVFieldRulesMgr dialogueOnly;
    // Only dialogue has rules here, and they add no decoration. This separates an element without
    // body rules from one whose rules are hidden.
    AddBodyRules(dialogueOnly, "D", 3, "", "");

    // The curly quotes are the single bytes 0x93 and 0x94 and must come out unchanged. A hex
    // escape swallows every hex digit after it, so text beginning with a digit or a letter from a
    // to f would need a split literal.
    const Script cpd = {{"C", "JOHN"}, {"P", "softly"}, {"D", "Hi \x93there\x94."}};
    const Script cpdThenVideo = {{"C", "JOHN"}, {"P", "softly"}, {"D", "Hi."}, {"V", "Wide shot"}};
    // The header and the video are left out, but the empty dialogue is a paragraph of its own and
    // still gets its prefix and suffix.
    const Script dialogues = {{"QSHDR", "Header"}, {"D", "One."}, {"V", "shot"}, {"D", ""}, {"D", "Three."}};
    constexpr std::int32_t kCR = 1;
    constexpr std::int32_t kCRLF = QSAVTelePrompterOptions::kCarriageReturnLineFeed;
    struct Row {
        const char* name;
        Script script;
        const QSAVFieldRulesMgr* rules;
        QSAVTelePrompterOptions options;
        std::string want;
    };
    // The options are, in order, the line break, two switches that let characters and
    // parentheticals in, and the empty line after dialogue. A break follows each written paragraph
    // unless it is the last item of the document, not merely the last one written: with a video
    // behind it, "Hi." keeps its break. The empty line doubles the break, so "One." is followed by
    // two pairs of CR and LF. Hidden rules win over the switches, and so does the absence of
    // rules.
    const Row rows[] = {
        {"character, parenthetical, dialogue, the last without a break", cpd, &decorated, {kCR, true, true, false},
         "JOHN:\r(softly)\r>> Hi \x93there\x94. <<"},
        {"carriage return and line feed", cpd, &decorated, {kCRLF, true, true, false},
         "JOHN:\r\n(softly)\r\n>> Hi \x93there\x94. <<"},
        {"any other choice is a carriage return", cpd, &decorated, {0, true, true, false},
         "JOHN:\r(softly)\r>> Hi \x93there\x94. <<"},
        {"dialogue only by default", cpd, &decorated, {kCR, false, false, false}, ">> Hi \x93there\x94. <<"},
        {"a list ending in a left-out video still breaks the last line", cpdThenVideo, &decorated,
         {kCRLF, true, true, false}, "JOHN:\r\n(softly)\r\n>> Hi. <<\r\n"},
        {"empty line after dialogue", dialogues, &decorated, {kCRLF, false, false, true},
         ">> One. <<\r\n\r\n>>  <<\r\n\r\n>> Three. <<"},
        {"hidden parenthetical", cpd, &parentheticalHidden, {kCR, true, true, false}, "JOHN:\r>> Hi \x93there\x94. <<"},
        {"no body rules for character and parenthetical", cpd, &dialogueOnly, {kCR, true, true, false},
         "Hi \x93there\x94."},
        {"empty script", {}, &decorated, {kCR, true, true, true}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr data;
        Fill(data, r.script);
        EXPECT_EQ(Export(data, *r.rules, r.options), r.want);
        // The export must leave out paragraphs without taking them out of the document.
        EXPECT_EQ(Contents(data), r.script);
    }
}

TEST(QSAVTelePrompterExport, ReportsAStreamThatFails)
{
    modeltest::StartModel();
    QSAVFieldRulesMgr rules;
    AddDecoratedRules(rules);
    QSAVDataMgr data;
    Fill(data, {{"C", "JOHN"}, {"P", "softly"}, {"D", "Hi."}, {"D", "Bye."}});
    // With every option on and two dialogues, the output holds decoration, two-byte breaks and an
    // empty line, so a failing write can fall in any of these.
    const QSAVTelePrompterOptions options{QSAVTelePrompterOptions::kCarriageReturnLineFeed, true, true, true};
    const std::string whole = Export(data, rules, options);
    ExpectFailuresReported(whole, [&](QSOTextStream& out) { return QSAVTelePrompterExport(data, rules, out, options); });
}
