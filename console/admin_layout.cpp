// The operator console as stored: one row per object, parents before children,
// each parent's objects in creation order.
#include "admin_layout.h"

#include <array>

namespace {

using namespace Layout;

constexpr Window kWindow{"Управление", 1120, 678, clBtnFace, {19, clNavy}};

const std::array<Row, 0> kRows{};

} // namespace

const Layout::Window &AdminLayout::window()
{
    return kWindow;
}

std::span<const Layout::Row> AdminLayout::rows()
{
    return kRows;
}
