/*
 * Answers a headless screenshot request with a warning and false, writing no file.
 */
#include "platform/app/front_end.h"

#include "platform/log.h"

namespace qm {

bool HeadlessFrontEnd::Screenshot(const FrameView&, const std::string& path) {
    log::Warningf("Screenshot '{}' not taken: headless runs draw nothing", path);
    return false;
}

}  // namespace qm
