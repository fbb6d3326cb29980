#pragma once
// A work area's tags in its table's structural index are on the engine's public face now.
#include "table/index.h"
