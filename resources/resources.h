#pragma once

// The pictures and the bundled typeface, built into whatever links them.
namespace Resources {

// Registers them under ":/"; any number of times.
void init();

} // namespace Resources
