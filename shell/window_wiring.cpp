// What each window's events do: the one place where layouts, handlers and registry meet.
#include "shell/window_wiring.h"

#include "menus/about_box.h"
#include "menus/main_menu.h"
#include "race/race_controls.h"
#include "race/race_window.h"
#include "rules/rules_window.h"
#include "shell/end_program.h"

namespace shell {

std::unique_ptr<WindowRegistry> makeGameWindows(form::Toolkit& toolkit)
{
    auto buildRaceWindow = [&toolkit](WindowRegistry& registry) {
        auto window = toolkit.makeWindow(race::raceWindowLayout(), menus::mainMenu);
        // The cars are found once, here; every release then goes straight to their pictures.
        auto cars = std::make_shared<race::RaceControls>(*window);
        window->onKeyUp([cars](form::Window&, const form::VirtualKeyEvent& key) { cars->keyUp(key); });
        window->onClose([&toolkit](form::Window&) { endProgram(toolkit); }); // closing the race window ends the game
        window->onMenuItem(menus::aboutItem, menus::showAbout);
        window->onMenuItem(menus::exitItem, [&toolkit](form::Window&) { endProgram(toolkit); });
        // The rules window is taken (made, the first time) before the race window is hidden, so
        // a rules window that cannot be built leaves the race on the screen.
        window->onMenuItem(menus::helpItem,
                           [&registry](form::Window& race) { rules::showRules(race, registry.rulesWindow()); });
        return window;
    };
    auto buildRulesWindow = [&toolkit](WindowRegistry& registry) {
        auto window = toolkit.makeWindow(rules::rulesWindowLayout());
        auto backToRace = [&registry](form::Window& rulesWindow) {
            rules::returnToRace(registry.raceWindow(), rulesWindow);
        };
        window->onClick(rules::returnButton, backToRace);
        window->onClose(backToRace); // closing the rules window leads back to the race
        return window;
    };
    return std::make_unique<WindowRegistry>(buildRaceWindow, buildRulesWindow);
}

} // namespace shell
