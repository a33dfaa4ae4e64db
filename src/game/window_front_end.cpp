#include "game/window_front_end.h"

#if QM_HAVE_SDL_FRONT_END
#include "platform/sdl/sdl_front_end.h"
#endif

namespace qm {

std::unique_ptr<FrontEnd> MakeWindowFrontEnd() {
#if QM_HAVE_SDL_FRONT_END
    return MakeSdlFrontEnd();
#else
    return nullptr;
#endif
}

}  // namespace qm
