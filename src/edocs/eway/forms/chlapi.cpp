#include "edocs/eway/forms/chlapi.h"
