#pragma once
// The objects that outlive a scene: the app keeps them (App::Persistents(), made by main or a
// test: the command line, the sound player, and the notification manager as it comes),
// while GameScene is built afresh at every load, after a mini-game scene too. So no link
// between the two is made once for good:
//   - at every start GameScene finds the services again (AppServices::Find) and links them to
//     this scene's managers (GameScene::LinkAppServices), before the links are checked;
//   - GameScene::CheckLinks requires the services the game cannot run without
//     (as "AppServices.<name>");
//   - a link a service holds into the scene (a callback, a pointer to a manager) is taken back
//     in GameScene's destructor, so the next scene never reaches a gone one.
namespace qm {

class Persistent;
class AudioManager;
struct CommandLine;

struct AppServices {
    const CommandLine* options = nullptr;  // optional: tests start the scene without a command line
    AudioManager* sound = nullptr;         // made by main, or silent by the first scene without one

    static AppServices Find(const Persistent& persistents);
};

}  // namespace qm
