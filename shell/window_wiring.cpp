// What each window's events do: the one place where layouts, handlers and registry meet.
#include "shell/window_wiring.h"

#include "menus/about_box.h"
#include "menus/main_menu.h"
#include "race/race_controls.h"
#include "race/race_window.h"
#include "rules/rules_window.h"
#include "shell/end_program.h"

namespace shell {
namespace {

std::unique_ptr<form::FormWindow> buildRaceWindow(WindowRegistry& registry)
{
    auto window = std::make_unique<form::FormWindow>(race::raceWindowLayout(), menus::mainMenu);
    // The cars are found once, here; every release then goes straight to their pictures.
    auto cars = std::make_shared<race::RaceControls>(*window);
    window->onKeyUp([cars](form::FormWindow&, const form::VirtualKeyEvent& key) { cars->keyUp(key); });
    window->onClose([](form::FormWindow&) { endProgram(); }); // closing the race window ends the game
    window->onMenuItem(menus::aboutItem, menus::showAbout);
    window->onMenuItem(menus::exitItem, [](form::FormWindow&) { endProgram(); });
    window->onMenuItem(menus::helpItem, [&registry](form::FormWindow&) { rules::showRules(registry); });
    return window;
}

std::unique_ptr<form::FormWindow> buildRulesWindow(WindowRegistry& registry)
{
    auto window = std::make_unique<form::FormWindow>(rules::rulesWindowLayout());
    auto backToRace = [&registry](form::FormWindow&) { rules::returnToRace(registry); };
    window->onClick(rules::returnButton, backToRace);
    window->onClose(backToRace); // closing the rules window leads back to the race
    return window;
}

} // namespace

std::unique_ptr<WindowRegistry> makeGameWindows()
{
    return std::make_unique<WindowRegistry>(buildRaceWindow, buildRulesWindow);
}

} // namespace shell
