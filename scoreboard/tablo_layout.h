/*
 * Gives read-only access to the audience board's stored window settings and object rows.
 */
#pragma once

#include "layout.h"

#include <span>

namespace TabloLayout {
const Layout::Window &window();
std::span<const Layout::Row> rows();
} // namespace TabloLayout
