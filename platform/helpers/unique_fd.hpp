// A file descriptor closed with its scope: the foundation's holder.
#pragma once

#include "foundation/resources.hpp"

namespace vyn::lh {

using unique_fd = vyn::unique_fd;

} // namespace vyn::lh
