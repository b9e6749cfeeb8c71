#pragma once

#include "layout.h"

#include <span>

namespace AdminLayout {
const Layout::Window &window();
std::span<const Layout::Row> rows();

// The captions whose runs of blanks hold other controls are measured for Impact. With the
// stand-in face this sets them to the counts that keep every control in its gap.
void fitCaptionsToTypeface(const Layout::Objects &objects);
} // namespace AdminLayout
