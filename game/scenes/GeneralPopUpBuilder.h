#pragma once

namespace Trickfield {

class GeneralPopUp;
struct SceneContext;

// The message box: title, text, a yes/no pair and an okay button, over the menu canvas.
GeneralPopUp& BuildGeneralPopUp(SceneContext& context);

}  // namespace Trickfield
