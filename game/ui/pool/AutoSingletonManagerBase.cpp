/*
 * Defines the pure virtual destructor, which derived destructors still call.
 */
#include "game/ui/pool/AutoSingletonManagerBase.h"

namespace Trickfield {

AutoSingletonManagerBase::~AutoSingletonManagerBase() = default;

}  // namespace Trickfield
