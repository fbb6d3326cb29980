#pragma once
// Column bytes <-> values are on the engine's public face now.
#include "table/codec.h"
