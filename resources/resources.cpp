#include "resources.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initBuiltIn()
{
    // The resources live in a static library; this keeps them linked in.
    Q_INIT_RESOURCE(resources);
}

namespace Resources {

void init()
{
    initBuiltIn();
}

} // namespace Resources
