// Every menu of the program, as its resources hold it and as the started program shows it: each letter Alt or the open menu answers marks one item.
#include "CTavrinAVApp.h"
#include "Cp1252.h"
#include "MnemonicLabels.h"
#include "PopupMenu.h"
#include "QWAVMainFrame.h"
#include "QWToolbarResources.h"
#include "StartedProgramTest.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The letters shared by more than one of the texts, each with the texts that carry it.
std::vector<std::string> SharedMnemonics(const std::vector<QString>& texts)
{
    std::map<QChar, std::vector<std::string>> byLetter;
    for (const QString& text : texts) {
        if (const QChar letter = testsupport::MnemonicOf(text); !letter.isNull())
            byLetter[letter].push_back(text.toStdString());
    }
    std::vector<std::string> shared;
    for (const auto& [letter, carriers] : byLetter) {
        if (carriers.size() < 2)
            continue;
        std::string line = "Alt+" + QString(letter).toStdString() + ":";
        for (const std::string& text : carriers)
            line += " \"" + text + "\"";
        shared.push_back(line);
    }
    return shared;
}

// The titles the menu bar shows.
std::vector<QString> ShownTitles(const QMenuBar& bar)
{
    std::vector<QString> titles;
    for (QAction* action : bar.actions()) {
        if (action->isVisible())
            titles.push_back(action->text());
    }
    return titles;
}

// The items of one menu, then each of its submenus; where names the menu.
void CheckMenu(const std::vector<mfc::MenuItem>& items, const std::string& where)
{
    std::vector<QString> texts;
    for (const mfc::MenuItem& item : items) {
        if (!item.separator)
            texts.push_back(cp1252::ToQString(item.text));
    }
    EXPECT_EQ(SharedMnemonics(texts), std::vector<std::string>{}) << where;
    for (const mfc::MenuItem& item : items) {
        if (!item.subItems.empty())
            CheckMenu(item.subItems, where + " > " + item.text);
    }
}

void CheckMenu(QMenu& menu, const std::string& where)
{
    // As it is about to show: the Window menu lists the windows then, File the recent files.
    emit menu.aboutToShow();
    std::vector<QString> texts;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->isVisible())
            texts.push_back(action->text());
    }
    EXPECT_EQ(SharedMnemonics(texts), std::vector<std::string>{}) << where;
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->isVisible())
            CheckMenu(*action->menu(), where + " > " + action->text().toStdString());
    }
}

// The menus of the resources: the menu bars without and with a script, and
// the right-click menus.
TEST(MenuMnemonics, EveryMenuOfTheResourcesGivesEachLetterToOneItem)
{
    const std::map<int, std::vector<mfc::MenuItem>> menus = LoadMenuResources();
    ASSERT_GE(menus.size(), 2u);
    for (const auto& [id, items] : menus)
        CheckMenu(items, "menu " + std::to_string(id));
}

class StartedMenus : public StartedProgramTest {};

// The menu bar as the started program shows it, with no script and with
// three (the Window menu lists them): what the resources hold and what the
// program adds.
TEST_F(StartedMenus, TheMenuBarGivesEachLetterToOneItemOfEachMenu)
{
    QWAVMainFrame& frame = *app->GetMainFrame();
    const auto checkBar = [&frame](const std::string& state) {
        EXPECT_EQ(SharedMnemonics(ShownTitles(*frame.menuBar())), std::vector<std::string>{})
            << state << ": the menu bar";
        for (QAction* action : frame.menuBar()->actions()) {
            if (action->menu() && action->isVisible())
                CheckMenu(*action->menu(), state + ": " + action->text().toStdString());
        }
    };
    app->OnFileNew();
    app->OnFileNew();
    checkBar("three scripts");
    for (mfc::Document* document : app->GetFirstDocTemplate()->GetDocuments())
        document->SetModifiedFlag(false);
    app->CloseAllDocuments();
    checkBar("no script");
}

} // namespace

namespace {

// The texts of a popup's items as the resources hold them, without their keys.
std::vector<QString> ResourceTexts(const std::vector<mfc::MenuItem>& bar, const std::string& popup)
{
    std::vector<QString> texts;
    for (const mfc::MenuItem& item : bar) {
        if (item.text != popup)
            continue;
        for (const mfc::MenuItem& sub : item.subItems) {
            if (!sub.separator)
                texts.push_back(cp1252::ToQString(sub.text).section(QLatin1Char('\t'), 0, 0));
        }
    }
    return texts;
}

// The texts of the items a popup of the menu bar shows, without their keys.
std::vector<QString> ShownTexts(QMenuBar& bar, const std::string& popup)
{
    std::vector<QString> texts;
    for (QAction* top : bar.actions()) {
        if (!top->menu() || !top->isVisible() || top->text() != cp1252::ToQString(popup))
            continue;
        for (QAction* action : top->menu()->actions()) {
            if (!action->isSeparator() && action->isVisible())
                texts.push_back(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    return texts;
}

} // namespace

// With no script open the menu bar is the frame's own menu, item for item
// (no greyed Save, Print or layouts); a script brings the document's menu.
TEST_F(StartedMenus, TheMenuBarWithoutAScriptIsTheFramesOwnMenu)
{
    const std::map<int, std::vector<mfc::MenuItem>> menus = LoadMenuResources();
    QMenuBar& bar = *app->GetMainFrame()->menuBar();
    const auto check = [&](int menuId, const std::string& state) {
        for (const std::string popup : {"&File", "&View", "&Help"})
            EXPECT_EQ(ShownTexts(bar, popup), ResourceTexts(menus.at(menuId), popup)) << state << ": " << popup;
        std::vector<QString> resourceTitles;
        for (const mfc::MenuItem& item : menus.at(menuId))
            resourceTitles.push_back(cp1252::ToQString(item.text));
        EXPECT_EQ(ShownTitles(bar), resourceTitles) << state;
    };
    app->OnFileNew();
    check(129, "a script");
    for (mfc::Document* document : app->GetFirstDocTemplate()->GetDocuments())
        document->SetModifiedFlag(false);
    app->CloseAllDocuments();
    app->OnIdle(0);
    check(128, "no script");
    app->OnFileNew();
    check(129, "a script again");
}
