#pragma once
// SDL, SDL_ttf and SDL_image initialised once for as long as any front end needs them.
namespace qm::sdl {

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace qm::sdl
