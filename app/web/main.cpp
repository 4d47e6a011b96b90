#include "engine/runtime/Engine.h"
#include "game/scenes/GameScenes.h"
int main() { return 0; }
