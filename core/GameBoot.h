// Starts the game on an App and its Runtime: registers the game's component types, creates
// the scene object "GameController" (whose creation starts every service, reads the
// configuration and loads the save and the house) and runs the frame loop.
#pragma once

#include <string>

namespace engine {
class App;
class Runtime;
class Scene;
}  // namespace engine

namespace hx {

class GameController;

class GameBoot {
  public:
    // Runs the game until --frames / --seconds, Quit or a signal; returns the exit code (2 when
    // the configuration could not be read).
    static int Run(engine::App& app, engine::Runtime& runtime);
    // Everything Run does before the frame loop, for a front end that runs the loop itself
    // (--verbose keeps the game's info lines).
    static GameController* Start(engine::App& app);
    // The component types templates name (panels, the panel manager, the world). Safe to repeat.
    static void RegisterComponents();
    // Opens the panel of that name, with its default data, once the game has booted (the menu
    // is open), on the PopUI level above the HUD: the executable's --panel NAME. A name that
    // names no panel gets the panel manager's error line.
    static void OpenPanelWhenBooted(engine::App& app, const std::string& iName);
    // Once the game has booted and the player record holds a current event (the first by notice
    // time whose house exists), enters that event's scene as its welcome panel's start button
    // does; then, when iPanel is not empty, opens that panel over the event scene's menu as
    // OpenPanelWhenBooted does: the executable's --event [--panel NAME].
    static void EnterEventWhenBooted(engine::App& app, const std::string& iPanel);
    // The start-up object alone, for tests that step frames themselves.
    static GameController* CreateGameController(engine::Scene& scene);
};

}  // namespace hx
