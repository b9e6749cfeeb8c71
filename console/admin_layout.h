#pragma once

#include "layout.h"

#include <span>

namespace AdminLayout {
const Layout::Window &window();
std::span<const Layout::Row> rows();
} // namespace AdminLayout
