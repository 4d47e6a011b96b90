#pragma once

// The script language is shared with the desktop game now and lives in app/script; code written
// against the simulator keeps its include through this header.
#include "app/script/SceneQuery.h"
